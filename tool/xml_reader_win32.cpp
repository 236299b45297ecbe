/*
 * Reads an XML document from memory as start, end and text nodes through XmlLite, a COM interface
 * that deals in UTF-16, and gives the strings out as UTF-8. load() fetches two factory functions;
 * open() wraps the bytes in a stream, sets it as a new reader's input and keeps both in parts,
 * which next() and close() use. The Reader's reader_ only marks that it is open. As parts is one
 * for the whole program, a Reader must be closed before another is opened.
 */
#include <windows.h>
// windows.h first: the others need its types.
#include <objidl.h>
#include <xmllite.h>

#include <cstring>

#include "tool/xml_reader.h"

// XmlLite, the system's own XML reader, and the memory stream it reads
// from, both loaded from the system when the first list in XML is read: the
// program carries no XML library and needs no DLL beside it.
namespace xml {

namespace {

using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);
using CreateStream = IStream*(WINAPI*)(const BYTE*, UINT);

// IXmlReader's interface identifier, which no import library here defines.
const IID kReaderId = {
    0x7279fc81, 0x709d, 0x4095, {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};

CreateReader createReader = nullptr;
CreateStream createStream = nullptr;
// Keeps a failed load from being tried again at every open(); the null pointers above then give
// the answer.
bool tried = false;

bool load() {
    if (!tried) {
        tried = true;
        // Neither library is released, because the two function pointers lead into them from then
        // on.
        HMODULE xmllite = LoadLibraryW(L"xmllite.dll");
        HMODULE shlwapi = LoadLibraryW(L"shlwapi.dll");
        if (xmllite != nullptr && shlwapi != nullptr) {
            createReader = reinterpret_cast<CreateReader>(
                reinterpret_cast<void*>(GetProcAddress(xmllite, "CreateXmlReader")));
            createStream = reinterpret_cast<CreateStream>(
                reinterpret_cast<void*>(GetProcAddress(shlwapi, "SHCreateMemStream")));
        }
    }
    return createReader != nullptr && createStream != nullptr;
}

// Holds one COM reference to each object, given up in close().
struct Parts {
    IXmlReader* reader = nullptr;
    IStream* stream = nullptr;
};
Parts parts;

// UTF-16 of the reader as UTF-8, cut to fit.
const char* copy(const WCHAR* text, UINT length, char* out, int size) {
    int n = 0;
    // WideCharToMultiByte treats a zero length as an error, so empty text skips the call and
    // leaves n at 0.
    if (text != nullptr && length > 0) {
        n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out, size - 1, nullptr,
                                nullptr);
        if (n < 0) {
            n = 0;
        }
    }
    // The call is given a length and not a terminated string, so it writes no zero of its own; it
    // is added here.
    out[n] = '\0';
    return out;
}

}  // namespace

bool Reader::open(const char* data, int size, Error& error) {
    // Has to come before parts is filled again, since it releases what this Reader still holds
    // there.
    close();
    error_ = Error{};
    if (!load()) {
        error.failure = Failure::NoParser;
        error_ = error;
        return false;
    }
    IXmlReader* reader = nullptr;
    if (FAILED(createReader(kReaderId, reinterpret_cast<void**>(&reader), nullptr))) {
        error.failure = Failure::NoParser;
        error_ = error;
        return false;
    }
    IStream* stream = createStream(reinterpret_cast<const BYTE*>(data), static_cast<UINT>(size));
    // A DAT names its DTD: it is read as far as the document goes, never
    // fetched.
    if (stream == nullptr ||
        FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Parse)) ||
        FAILED(reader->SetInput(stream))) {
        // The stream is null when making it was what failed; the reader exists on all three ways
        // into this branch.
        if (stream != nullptr) {
            stream->Release();
        }
        reader->Release();
        error.failure = Failure::NotWellFormed;
        error.line = 1;
        error_ = error;
        return false;
    }
    // The references pass from the locals to parts, and from here on close() must release them.
    parts.reader = reader;
    parts.stream = stream;
    reader_ = &parts;
    return true;
}

int Reader::next(Node& node) {
    if (reader_ == nullptr) {
        return -1;
    }
    IXmlReader* reader = parts.reader;
    for (;;) {
        XmlNodeType type = XmlNodeType_None;
        const HRESULT got = reader->Read(&type);
        // S_FALSE is a success code, but it is not S_OK: tested later, the normal end of a
        // document would be taken for an error.
        if (got == S_FALSE) {
            return 0;
        }
        UINT line = 0;
        // Asked before the result is judged, so that an error gets its line too.
        reader->GetLineNumber(&line);
        if (got != S_OK) {
            error_.line = static_cast<int>(line);
            // A document that stops inside an open element runs out of input, and an end tag with
            // another name fails the element match. The casts are there because HRESULT is signed
            // and these codes have the top bit set.
            error_.failure = (static_cast<unsigned>(got) == MX_E_INPUTEND ||
                              static_cast<unsigned>(got) == WC_E_ELEMENTMATCH)
                                 ? Failure::Unclosed
                                 : Failure::NotWellFormed;
            return -1;
        }
        UINT depth = 0;
        reader->GetDepth(&depth);
        node.depth = static_cast<int>(depth);
        node.line = static_cast<int>(line);
        node.text = "";
        // These strings belong to the parser and last only until it moves, so each is copied
        // before the next move.
        const WCHAR* text = nullptr;
        UINT length = 0;
        if (type == XmlNodeType_Element) {
            node.kind = NodeKind::Start;
            reader->GetLocalName(&text, &length);
            node.name = copy(text, length, nameBytes_, sizeof nameBytes_);
            // Reset at start tags only; text and end nodes leave the last start tag's attributes
            // in place.
            attributeCount_ = 0;
            int used = 0;
            for (HRESULT at = reader->MoveToFirstAttribute();
                 at == S_OK && attributeCount_ < kAttributes; at = reader->MoveToNextAttribute()) {
                if (kAttributeBytes - used < 2) {
                    break;
                }
                reader->GetLocalName(&text, &length);
                names_[attributeCount_] =
                    copy(text, length, attributeBytes_ + used, kAttributeBytes - used);
                // strlen measures the UTF-8 written, where length counts UTF-16 units: a name of
                // the one letter é is 1 unit but 2 bytes, so used grows by 3 with the zero.
                used += static_cast<int>(std::strlen(names_[attributeCount_])) + 1;
                reader->GetValue(&text, &length);
                values_[attributeCount_] =
                    copy(text, length, attributeBytes_ + used, kAttributeBytes - used);
                used += static_cast<int>(std::strlen(values_[attributeCount_])) + 1;
                ++attributeCount_;
            }
            // The walk leaves the parser on an attribute; this puts it back on the element.
            reader->MoveToElement();
            return 1;
        }
        if (type == XmlNodeType_EndElement) {
            node.kind = NodeKind::End;
            reader->GetLocalName(&text, &length);
            node.name = copy(text, length, nameBytes_, sizeof nameBytes_);
            return 1;
        }
        // The XML declaration, the DTD, comments and white space between tags match no branch, so
        // the loop reads on to the next node.
        if (type == XmlNodeType_Text || type == XmlNodeType_CDATA) {
            node.kind = NodeKind::Text;
            node.name = "";
            reader->GetValue(&text, &length);
            node.text = copy(text, length, textBytes_, sizeof textBytes_);
            return 1;
        }
    }
}

const char* Reader::attribute(const char* name) const {
    // Only the first 16 attributes of a tag are kept, so null can also mean one that came after
    // them.
    for (int k = 0; k < attributeCount_; ++k) {
        if (std::strcmp(names_[k], name) == 0) {
            return values_[k];
        }
    }
    return nullptr;
}

void Reader::close() {
    if (reader_ != nullptr) {
        // The reader has its own reference to the stream, so both releases are needed before the
        // stream can go.
        parts.reader->Release();
        parts.stream->Release();
        parts = Parts{};
        reader_ = nullptr;
    }
    // Done even when nothing was open, so that after a failed open() no attribute of an earlier
    // document is found.
    attributeCount_ = 0;
}

}  // namespace xml
