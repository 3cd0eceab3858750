#include "report/pdf_compression.h"

#include <dlfcn.h>
#include <zlib.h>

namespace {

// zlib's level 2: measured on a control book of 241 pages, five times as
// fast as the default level 6, with a file 45 % larger.
constexpr int kFastLevel = 2;

thread_local int fastScopes = 0;

} // namespace

FastPdfCompression::FastPdfCompression()
{
    ++fastScopes;
}

FastPdfCompression::~FastPdfCompression()
{
    --fastScopes;
}

// Qt's PDF engine starts each page's compression with deflateInit() at the
// default level, through the shared zlib. This definition comes first, so
// the level can be lowered inside a FastPdfCompression and is otherwise
// passed on as asked; the call goes on to zlib's own.
extern "C" int deflateInit_(z_streamp stream, int level, const char *version, int streamSize)
{
    using Init = int (*)(z_streamp, int, const char *, int);
    static const Init zlibInit = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "deflateInit_"));
    if (!zlibInit)
        return Z_VERSION_ERROR;
    if (fastScopes > 0 && level == Z_DEFAULT_COMPRESSION)
        level = kFastLevel;
    return zlibInit(stream, level, version, streamSize);
}
