// The reading half of readWholeFile, apart so that a test can hand it a
// stream that fails part way.
#pragma once

#include <cstdio>
#include <string>

namespace noctaris::pictures::detail {

// Appends the stream's bytes to out block by block and closes the stream,
// whatever happens. False (out emptied) when a read fails.
bool readAndClose(std::FILE* file, std::string& out);

}  // namespace noctaris::pictures::detail
