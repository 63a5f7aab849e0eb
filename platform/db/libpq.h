#pragma once

#include <libpq-fe.h>

// Not for use outside platform/db.
namespace vantrel::db {

// The functions of the PostgreSQL client library that this layer calls. The library, with
// the libraries it brings (LDAP, SASL, GnuTLS and theirs), is loaded on the first
// connection to a server rather than at every start of the program: most desks work on
// SQLite and never need it.
#define VANTREL_LIBPQ_FUNCTIONS(X)                                                                           \
    X(PQcancel)                                                                                              \
    X(PQclear) X(PQcmdTuples) X(PQerrorMessage) X(PQexec) X(PQexecPrepared) X(PQfname) X(PQfreeCancel)       \
        X(PQfreemem) X(PQftype) X(PQgetCancel) X(PQgetCopyData) X(PQgetResult) X(PQgetisnull) X(PQhost)      \
            X(PQport) X(PQgetlength) X(PQgetvalue) X(PQnfields) X(PQntuples) X(PQprepare) X(PQputCopyData)   \
                X(PQputCopyEnd) X(PQresultErrorField) X(PQresultErrorMessage) X(PQresultStatus)              \
                    X(PQsendQueryParams) X(PQsetSingleRowMode) X(PQsocket) X(PQstatus)                       \
                        X(PQtransactionStatus) X(PQunescapeBytea)

struct LibPq
{
#define VANTREL_LIBPQ_MEMBER(name) decltype(&::name) name = nullptr;
    VANTREL_LIBPQ_FUNCTIONS(VANTREL_LIBPQ_MEMBER)
#undef VANTREL_LIBPQ_MEMBER
};

// The library's functions, loaded on the first call; throws a connection Error naming the
// library where it cannot be loaded.
const LibPq &libpq();

} // namespace vantrel::db
