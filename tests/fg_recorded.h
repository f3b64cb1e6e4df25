// What a real FlightGear 2020.3 sent, recorded once (tests/data/README.md).
#pragma once

#include <cstdlib>
#include <map>
#include <string>

#include "file_io.h"

// The property server's reply lines by path ("path = 'value' (type)\r\n"), without its prompts.
inline std::map<std::string, std::string> RepliesByPath(const std::string& text) {
    std::map<std::string, std::string> replies;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const size_t from = text.compare(at, 3, "/> ") == 0 ? at + 3 : at;
        replies[text.substr(from, text.find(" = ", from) - from)] = text.substr(from, end + 1 - from);
    }
    return replies;
}

// The number of a path's reply.
inline double SimReading(std::map<std::string, std::string>& replies, const std::string& path) {
    const std::string& reply = replies[path];
    return atof(reply.c_str() + reply.find('\'') + 1);
}

#ifdef SOURCE_DIR
inline std::string RecordedPath(const char* name) { return std::string(SOURCE_DIR) + "/tests/data/" + name; }
inline std::string Recorded(const char* name) { return FileText(RecordedPath(name)); }
inline std::map<std::string, std::string> RecordedReplies(const char* name = "fg2020-c172p.props") {
    return RepliesByPath(Recorded(name));
}
#endif
