#pragma once

namespace vantrel::db {
class Connection;
}

namespace vantrel::backupfile {

// Books written before every bound text was made sound may hold texts a restore refuses (a
// NUL, half of a surrogate pair): in `file`, the copy of such books being made a backup, each
// is made sound as a text bound today is (soundText), so that the company's own backup always
// restores. The same text becomes the same sound text in every row, so that the rows naming a
// key still name it. Where that would make a key another row's (two ledgers differing by a NUL
// alone), the text keeps a U+FFFD in the NUL's place, and failing that a number after it; none
// is ever longer than its column. Runs in the caller's unit of work; throws db::Error.
void makeTextsSound(db::Connection &file);

} // namespace vantrel::backupfile
