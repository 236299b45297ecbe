#ifndef TOOL_XML_READER_H
#define TOOL_XML_READER_H

// An XML document read one node at a time by the system's or a well-kept
// library's parser, loaded only when a list in XML is read. Where the parser
// comes from is each platform's (tool/xml_reader_*.cpp).
namespace xml {

enum class NodeKind { Start, End, Text };

struct Node {
    NodeKind kind = NodeKind::Start;
    const char* name = "";  // the element's local name; "" for text
    const char* text = "";  // the text of a Text node
    int depth = 0;          // the root element is 0
    int line = 0;
};

// Why a document could not be read to its end.
enum class Failure {
    None,
    NoParser,       // the parser could not be loaded
    NotWellFormed,  // any other error of the document
    Unclosed,       // an element is not closed, or closed by another's tag
};

struct Error {
    Failure failure = Failure::None;
    int line = 0;
};

// One document at a time. An empty element gives its Start node only; the
// depth of what follows says where it is.
class Reader {
  public:
    // The document is the caller's and must outlive the reading.
    bool open(const char* data, int size, Error& error);
    // The next node: 1, or 0 at the end of the document, or -1 on an error,
    // which error() then holds. Attributes are those of the last Start node.
    int next(Node& node);
    // An attribute of the last start tag, or null.
    const char* attribute(const char* name) const;
    const Error& error() const { return error_; }
    void close();

  private:
    void* reader_ = nullptr;
    Error error_{};
    // The last start tag's attributes, copied out of the parser.
    static constexpr int kAttributes = 16;
    static constexpr int kAttributeBytes = 4096;
    int attributeCount_ = 0;
    const char* names_[kAttributes] = {};
    const char* values_[kAttributes] = {};
    char attributeBytes_[kAttributeBytes] = {};
    char nameBytes_[256] = {};
    char textBytes_[1024] = {};
};

}  // namespace xml

#endif
