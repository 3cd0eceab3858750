#pragma once

// While one lives, Qt's PDF engine compresses the pages of this thread at
// zlib's fast level rather than its default one. Qt offers no setting for
// it, and the default level took 40 % of the time of a long report's PDF
// for files only a third smaller.
class FastPdfCompression {
public:
    FastPdfCompression();
    ~FastPdfCompression();
    FastPdfCompression(const FastPdfCompression &) = delete;
    FastPdfCompression &operator=(const FastPdfCompression &) = delete;
};
