#include "tool/xml_reader.h"

// The Windows program reads no list in XML yet: it says so, and reads the
// other kinds.
namespace xml {

bool Reader::open(const char*, int, Error& error) {
    error.failure = Failure::NoParser;
    error_ = error;
    return false;
}

int Reader::next(Node&) {
    return -1;
}

const char* Reader::attribute(const char*) const {
    return nullptr;
}

void Reader::close() {}

}  // namespace xml
