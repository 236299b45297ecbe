#ifndef TOOL_REPORT_TARGET_H
#define TOOL_REPORT_TARGET_H

// What the name given to --report holds now, and so whether a report may
// take it. A report replaces only nothing or an earlier report: a user who
// took --report for a switch must not lose the image that came after it.
enum class ReportTarget {
    Missing,        // nothing of that name: the report makes it
    EarlierReport,  // a file that begins as this tool's reports do
    Directory,      // refused
    Link,           // refused: replacing the link would lose where it points
    NotReport,      // refused: any other file, an empty one too
    Unreadable,     // refused: a file whose start could not be read; error says why
};

struct ReportTargetCheck {
    ReportTarget target = ReportTarget::Missing;
    int error = 0;  // errno value for Unreadable
};

// Looks at the name (not through a link) and at the first bytes of a file.
ReportTargetCheck checkReportTarget(const char* path);

constexpr bool reportMayReplace(ReportTarget target) {
    return target == ReportTarget::Missing || target == ReportTarget::EarlierReport;
}

// Whether bytes begin as a run report of this tool does: its first two
// fields, in the order and layout the tool writes them. Enough of a file
// for this is kReportLeadLength bytes.
constexpr int kReportLeadLength = 64;
bool beginsAsReport(const unsigned char* data, int length);

#endif
