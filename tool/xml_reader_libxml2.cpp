/*
 * Reads an XML document from memory as start, end and text nodes, through libxml2 functions found
 * at run time. load() fills one table of function pointers that the Reader's methods call through.
 * open() makes a parser and gives onError the address of the Reader's own error_; next() pulls
 * nodes and copies their strings into the Reader's buffers, where attribute() searches what the
 * last start tag left. close() frees the parser but leaves error_ readable.
 */
#include <dlfcn.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <cstring>

#include "tool/xml_reader.h"

// libxml2, through its reader interface, loaded by its stable soname on the
// first list in XML: the program needs nothing of it otherwise.
namespace xml {

namespace {

// Each signature must match the libxml2 function that load() puts there: dlsym gives an untyped
// address, so neither compiler nor linker notices a difference.
struct Calls {
    xmlTextReaderPtr (*forMemory)(const char*, int, const char*, const char*, int);
    void (*setErrorHandler)(xmlTextReaderPtr, xmlStructuredErrorFunc, void*);
    int (*read)(xmlTextReaderPtr);
    int (*nodeType)(xmlTextReaderPtr);
    int (*depth)(xmlTextReaderPtr);
    const xmlChar* (*localName)(xmlTextReaderPtr);
    const xmlChar* (*value)(xmlTextReaderPtr);
    int (*moveToNextAttribute)(xmlTextReaderPtr);
    int (*moveToElement)(xmlTextReaderPtr);
    int (*lineNumber)(xmlTextReaderPtr);
    xmlNodePtr (*currentNode)(xmlTextReaderPtr);
    long (*nodeLine)(const xmlNode*);
    void (*free)(xmlTextReaderPtr);
};

Calls calls;
// Set before the attempt, so a library that is absent or lacks a function is looked for once and
// the failure stands.
bool tried = false;
bool loaded = false;

// F is deduced from the member passed as out, which gives the untyped address its type; a missing
// symbol leaves out null.
template <typename F>
bool find(void* library, const char* name, F& out) {
    void* address = dlsym(library, name);
    out = reinterpret_cast<F>(address);
    return address != nullptr;
}

const Calls* load() {
    if (!tried) {
        tried = true;
        // RTLD_NOW binds the library's own symbols here, so an unusable one fails at load and not
        // in the middle of a document. The handle stays open because calls points into the library
        // from then on.
        void* library = dlopen("libxml2.so.2", RTLD_NOW | RTLD_LOCAL);
        // The chain stops at the first missing function and leaves the later pointers unset, so
        // the table is usable only as a whole.
        loaded = library != nullptr && find(library, "xmlReaderForMemory", calls.forMemory) &&
                 find(library, "xmlTextReaderSetStructuredErrorHandler", calls.setErrorHandler) &&
                 find(library, "xmlTextReaderRead", calls.read) &&
                 find(library, "xmlTextReaderNodeType", calls.nodeType) &&
                 find(library, "xmlTextReaderDepth", calls.depth) &&
                 find(library, "xmlTextReaderConstLocalName", calls.localName) &&
                 find(library, "xmlTextReaderConstValue", calls.value) &&
                 find(library, "xmlTextReaderMoveToNextAttribute", calls.moveToNextAttribute) &&
                 find(library, "xmlTextReaderMoveToElement", calls.moveToElement) &&
                 find(library, "xmlTextReaderGetParserLineNumber", calls.lineNumber) &&
                 find(library, "xmlTextReaderCurrentNode", calls.currentNode) &&
                 find(library, "xmlGetLineNo", calls.nodeLine) &&
                 find(library, "xmlFreeTextReader", calls.free);
    }
    return loaded ? &calls : nullptr;
}

// The first error the parser meets is the one said; the parser's own words
// are not: the tool says what it found in its own.
void onError(void* context, xmlErrorPtr error) {
    Error& said = *static_cast<Error*>(context);
    if (said.failure != Failure::None || error == nullptr) {
        return;
    }
    said.line = error->line;
    // An end tag for a while b is still open is a name mismatch and gives Unclosed; a stray
    // ampersand gives NotWellFormed.
    said.failure =
        (error->code == XML_ERR_TAG_NOT_FINISHED || error->code == XML_ERR_TAG_NAME_MISMATCH ||
         error->code == XML_ERR_GT_REQUIRED || error->code == XML_ERR_LTSLASH_REQUIRED)
            ? Failure::Unclosed
            : Failure::NotWellFormed;
}

// Copies text into out, cut to fit.
const char* copy(const xmlChar* text, char* out, int size) {
    // size counts the zero: the 256 bytes of nameBytes_ keep 255 of a name. A null text becomes an
    // empty string.
    const char* from = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    int n = 0;
    while (from[n] != '\0' && n < size - 1) {
        out[n] = from[n];
        ++n;
    }
    out[n] = '\0';
    return out;
}

}  // namespace

bool Reader::open(const char* data, int size, Error& error) {
    // A Reader may be opened again without a close() between; an error left from the last document
    // would stop next() at once, so it is cleared too.
    close();
    error_ = Error{};
    const Calls* c = load();
    if (c == nullptr) {
        error.failure = Failure::NoParser;
        error_ = error;
        return false;
    }
    // No network, no DTD fetched, no entity of the DTD's put in: a list is
    // read as the bytes it is.
    xmlTextReaderPtr reader =
        c->forMemory(data, size, nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING);
    if (reader == nullptr) {
        error.failure = Failure::NotWellFormed;
        error.line = 1;
        error_ = error;
        return false;
    }
    // The parser keeps this address until it is freed, so the Reader must stay where it is in
    // memory while open.
    c->setErrorHandler(reader, onError, &error_);
    reader_ = reader;
    return true;
}

int Reader::next(Node& node) {
    const Calls* c = load();
    xmlTextReaderPtr reader = static_cast<xmlTextReaderPtr>(reader_);
    // After a failed open() this is the way out, and error_ still holds the reason.
    if (reader == nullptr || c == nullptr) {
        return -1;
    }
    for (;;) {
        const int got = c->read(reader);
        // The parser runs ahead of the nodes it hands out, so an error may be noted although
        // read() gave a node. That node is withheld, and as error_ stays set, later calls give -1
        // as well.
        if (got < 0 || error_.failure != Failure::None) {
            if (error_.failure == Failure::None) {
                error_.failure = Failure::NotWellFormed;
                error_.line = c->lineNumber(reader);
            }
            return -1;
        }
        if (got == 0) {
            return 0;
        }
        const int type = c->nodeType(reader);
        node.depth = c->depth(reader);
        // The parser reads ahead: the node's own line is the one it began
        // on.
        const xmlNode* current = c->currentNode(reader);
        const long line = current != nullptr ? c->nodeLine(current) : -1;
        // Where the node has no recorded line, the parser's present line stands in, which may lie
        // further on.
        node.line = line > 0 ? static_cast<int>(line) : c->lineNumber(reader);
        node.text = "";
        if (type == XML_READER_TYPE_ELEMENT) {
            node.kind = NodeKind::Start;
            // Taken before the attribute walk, during which localName gives the attribute's name
            // instead. Start and end nodes share this buffer, so a caller that needs the name
            // longer must copy it.
            node.name = copy(c->localName(reader), nameBytes_, sizeof nameBytes_);
            // Only a start tag resets the count, so its attributes can still be asked for at the
            // text and end nodes that follow.
            attributeCount_ = 0;
            int used = 0;
            while (c->moveToNextAttribute(reader) == 1 && attributeCount_ < kAttributes) {
                const int left = kAttributeBytes - used;
                if (left < 2) {
                    break;
                }
                names_[attributeCount_] = copy(c->localName(reader), attributeBytes_ + used, left);
                // Names and values lie end to end, each with its zero: "size" and "10" take 5 and
                // 3 bytes, so the next name begins at 8.
                used += static_cast<int>(std::strlen(names_[attributeCount_])) + 1;
                values_[attributeCount_] =
                    copy(c->value(reader), attributeBytes_ + used, kAttributeBytes - used);
                used += static_cast<int>(std::strlen(values_[attributeCount_])) + 1;
                ++attributeCount_;
            }
            c->moveToElement(reader);
            return 1;
        }
        if (type == XML_READER_TYPE_END_ELEMENT) {
            node.kind = NodeKind::End;
            node.name = copy(c->localName(reader), nameBytes_, sizeof nameBytes_);
            return 1;
        }
        // Other types, such as comments, match no branch and the loop reads on. Text beside a
        // CDATA section comes as a node of its own.
        if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA) {
            node.kind = NodeKind::Text;
            node.name = "";
            node.text = copy(c->value(reader), textBytes_, sizeof textBytes_);
            return 1;
        }
    }
}

const char* Reader::attribute(const char* name) const {
    // Names are held without their prefix, so two may be alike; the first wins. An empty attribute
    // gives "", not null.
    for (int k = 0; k < attributeCount_; ++k) {
        if (std::strcmp(names_[k], name) == 0) {
            return values_[k];
        }
    }
    return nullptr;
}

void Reader::close() {
    if (reader_ != nullptr) {
        // load() cannot give null here, since open() sets reader_ only after it succeeded.
        load()->free(static_cast<xmlTextReaderPtr>(reader_));
        reader_ = nullptr;
    }
    attributeCount_ = 0;
}

}  // namespace xml
