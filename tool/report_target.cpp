#include "tool/report_target.h"

#include "tool/file_system.h"

namespace {

// The report's opening as words/report_json.cpp writes it, with the format's
// version as digits between the two parts; a test holds the two together.
constexpr char kBefore[] = "{\n  \"report_version\": ";
constexpr char kAfter[] = ",\n  \"tool_version\": \"";

// Whether data[at..] begins with text; advances at past it.
bool take(const unsigned char* data, int length, int& at, const char* text) {
    for (int i = 0; text[i] != '\0'; ++i, ++at) {
        if (at >= length || data[at] != static_cast<unsigned char>(text[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool beginsAsReport(const unsigned char* data, int length) {
    int at = 0;
    if (!take(data, length, at, kBefore)) {
        return false;
    }
    const int digits = at;
    while (at < length && data[at] >= '0' && data[at] <= '9') {
        ++at;
    }
    return at > digits && take(data, length, at, kAfter);
}

ReportTargetCheck checkReportTarget(const char* path) {
    const file_system::NameInfo info = file_system::lookUp(path);
    switch (info.kind) {
        case file_system::Kind::None:
            return {ReportTarget::Missing, 0};
        case file_system::Kind::Directory:
            return {ReportTarget::Directory, 0};
        case file_system::Kind::Link:
            return {ReportTarget::Link, 0};
        case file_system::Kind::File:
            break;
    }
    unsigned char lead[kReportLeadLength];
    int got = 0;
    if (const int error = file_system::readStart(path, lead, kReportLeadLength, got); error != 0) {
        return {ReportTarget::Unreadable, error};
    }
    return {beginsAsReport(lead, got) ? ReportTarget::EarlierReport : ReportTarget::NotReport, 0};
}
