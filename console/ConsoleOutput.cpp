/*
 * Writes texts to C streams, turning each CR LF into a single newline character.
 */
#include "ConsoleOutput.h"

void WriteLine(std::FILE* stream, const std::string& text, bool flush) {
    size_t start = 0;
    for (;;) {
        size_t crlf = text.find("\r\n", start);
        size_t end = crlf == std::string::npos ? text.size() : crlf;
        std::fwrite(text.data() + start, 1, end - start, stream);
        if (crlf == std::string::npos) break;
        std::fputc('\n', stream);
        // Both characters of CR LF are skipped; a lone CR or LF is written as it is.
        start = crlf + 2;
    }
    std::fputc('\n', stream);
    if (flush) std::fflush(stream);
}

void WriteLineBreak(std::FILE* stream) {
    std::fputc('\n', stream);
    std::fflush(stream);
}
