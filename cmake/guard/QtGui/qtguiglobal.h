// Searched before Qt's own headers by domain targets only.
#error "Domain code links QtCore and QtSql only: move GUI code into the subsystem's forms library."
