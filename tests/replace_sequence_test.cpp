// Putting one file in place, step by step, on a file system of the test's
// own making: every failure that a real one seldom gives on demand (a rename
// that fails, a close that reports a late write error, a hundred taken
// temporary names) is made to happen where it must be handled. Built from the
// one portable source, with this file's calls in place of the platform's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tool/file_system.h"
#include "tool/replace_file.h"

namespace {

using support::operator<<;
using file_system::Kind;
using file_system::Writable;

// The fake processId returns this and the test builds its pattern for temporary names from it, so
// a temporary name has to carry this number to pass.
constexpr unsigned long kProcessId = 4242;
// The identity handed to replaceFile as the image's. It differs from the default identity of an
// Entry only in its last field, 99 against 1, so an ordinary file here is never equal to the
// image.
const d88::FileIdentity kImage{true, 7, 99};

// What one name holds. The defaults make a plain, writable file that is not the image, so a case
// sets only what it is about.
struct Entry {
    Kind kind = Kind::File;
    std::string bytes;
    d88::FileIdentity identity{true, 7, 1};
    Writable writable = Writable::Yes;
    int accessError = 0;  // what mayWrite says for Writable::Ask
};

// The whole state of the pretend system: the names and what they hold, a log of the calls that the
// test checks afterwards, and the failures a case orders in advance. A default one has no files
// and fails nothing.
struct FakeSystem {
    std::map<std::string, Entry> names;
    // What was asked of it, in order.
    std::vector<std::string> tried;
    std::vector<std::string> created;
    std::vector<std::string> removed;
    std::vector<std::string> renamedFrom;
    // The failures to give.
    int takenCreates = 0;  // that many creates find their name taken by another's file
    int createError = 0;
    int writeError = 0;
    // The default is far above the few bytes written here, so one call takes them all. With a
    // limit of 2, the 13 bytes of kBytes need seven writes, the last of one byte.
    int writeLimit = 1 << 30;  // bytes one write takes at most
    int closeError = 0;
    int renameError = 0;
    // The name created and not yet closed. Writes go to this name, not to one found through the
    // handle.
    std::string open;
};

// One global, because the functions below are free functions with no argument that could carry the
// state. Each case must reset it first.
FakeSystem fake;

}  // namespace

namespace file_system {

// A name that is not there gives a NameInfo as constructed. Identity and writability are filled in
// for plain files only, so a link or a directory shows nothing but its kind.
NameInfo lookUp(const char* name) {
    NameInfo info;
    const auto it = fake.names.find(name);
    if (it != fake.names.end()) {
        info.kind = it->second.kind;
        if (info.kind == Kind::File) {
            info.identity = it->second.identity;
            info.writable = it->second.writable;
        }
    }
    return info;
}

// The at() throws for a name that does not exist, so asking about a missing file breaks the test
// instead of getting an answer.
int mayWrite(const char* name) {
    return fake.names.at(name).accessError;
}

int createNew(const char* name, NewFile& file) {
    // Logged before any outcome is chosen, so that failed tries count too.
    fake.tried.push_back(name);
    // Each taken name gets a file with a marker text, by which the test later tells it from a
    // leftover. With takenCreates at 3, three calls return EEXIST and the fourth creates its file.
    if (fake.takenCreates > 0) {
        --fake.takenCreates;
        fake.names[name].bytes = "someone else's";
        return EEXIST;
    }
    // An existing file is never opened or emptied: creation is exclusive, and the caller has to
    // try another name.
    if (fake.names.count(name) != 0) {
        return EEXIST;
    }
    if (fake.createError != 0) {
        return fake.createError;
    }
    fake.names[name] = Entry{};
    fake.created.push_back(name);
    fake.open = name;
    file.handle = 3;
    return 0;
}

// A failure leaves written untouched and stores nothing. Success may still mean fewer bytes than
// asked for, even none, so the caller has to look at written and not only at the returned 0.
int write(NewFile, const unsigned char* data, int length, int& written) {
    if (fake.writeError != 0) {
        return fake.writeError;
    }
    written = std::min(length, fake.writeLimit);
    fake.names.at(fake.open).bytes.append(reinterpret_cast<const char*>(data),
                                          static_cast<std::size_t>(written));
    return 0;
}

// The file counts as closed even when an error is returned, and the bytes written so far stay
// under its name until it is removed or renamed.
int close(NewFile) {
    fake.open.clear();
    return fake.closeError;
}

// A failure changes neither name, so the temporary file is still there for the caller to remove.
// Success moves the whole entry, kind included: a link at the target gives way to a plain file.
int renameOver(const char* from, const char* to) {
    fake.renamedFrom.push_back(from);
    if (fake.renameError != 0) {
        return fake.renameError;
    }
    fake.names[to] = fake.names.at(from);
    fake.names.erase(from);
    return 0;
}

// Logged even if the name is not there, so a needless removal shows up in the test.
void remove(const char* name) {
    fake.removed.push_back(name);
    fake.names.erase(name);
}

unsigned long processId() {
    return kProcessId;
}

}  // namespace file_system

namespace {

const std::string kBytes = "the new bytes";

Entry file(const std::string& bytes) {
    Entry e;
    e.bytes = bytes;
    return e;
}

Entry ofKind(Kind kind) {
    Entry e;
    e.kind = kind;
    return e;
}

// The name's directory part, as the system splits it.
std::string directoryOf(const std::string& name) {
#if defined(_WIN32)
    const char separators[] = "/\\:";
#else
    const char separators[] = "/";
#endif
    // The separator stays in the directory part: some/dir/report.json gives some/dir/, and a bare
    // PROG gives an empty string.
    const std::size_t at = name.find_last_of(separators);
    return at == std::string::npos ? std::string() : name.substr(0, at + 1);
}

// One starting state and the end it must lead to. The error is 0 for IsImage as well as for
// Replaced; zero tries means the refusal came before any create.
struct SequenceCase {
    const char* what;
    std::string name;
    std::function<void(FakeSystem&)> setUp;
    ReplaceOutcome outcome;
    int error;
    // How many creates were tried.
    std::size_t tries;
};

class ReplaceSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(ReplaceSequence, EndsAsItMustAndLeavesNoTemporaryFile) {
    const SequenceCase& c = GetParam();
    fake = FakeSystem{};
    // A case with nullptr leaves this function empty, and calling an empty std::function throws.
    if (c.setUp) {
        c.setUp(fake);
    }
    // Copied after the set-up, so that what the case put there counts as what was there before.
    const FakeSystem before = fake;

    const ReplaceResult result =
        replaceFile(c.name.c_str(), reinterpret_cast<const unsigned char*>(kBytes.data()),
                    static_cast<int>(kBytes.size()), kImage);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.error, c.error);

    // The name holds the new bytes as a plain file, or what it held before.
    if (c.outcome == ReplaceOutcome::Replaced) {
        ASSERT_EQ(fake.names.count(c.name), 1u);
        EXPECT_EQ(fake.names.at(c.name).kind, Kind::File);
        EXPECT_EQ(fake.names.at(c.name).bytes, kBytes);
    } else {
        const auto was = before.names.find(c.name);
        // A failure may neither make the name appear nor make it vanish.
        ASSERT_EQ(fake.names.count(c.name), was == before.names.end() ? 0u : 1u);
        if (was != before.names.end()) {
            EXPECT_EQ(fake.names.at(c.name).kind, was->second.kind);
            EXPECT_EQ(fake.names.at(c.name).bytes, was->second.bytes);
        }
    }

    // Every name tried is a temporary name in the name's own directory, the
    // tries are all different, and the one created is the one renamed.
    EXPECT_EQ(fake.tried.size(), c.tries);
    const std::string directory = directoryOf(c.name);
    const std::regex temporary(".quombel-extract-" + std::to_string(kProcessId) + "-[0-9]+\\.tmp");
    for (std::size_t k = 0; k < fake.tried.size(); ++k) {
        const std::string& tried = fake.tried[k];
        EXPECT_EQ(tried.substr(0, directory.size()), directory) << tried;
        EXPECT_TRUE(std::regex_match(tried.substr(directory.size()), temporary)) << tried;
        for (std::size_t j = 0; j < k; ++j) {
            EXPECT_NE(tried, fake.tried[j]);
        }
    }
    EXPECT_LE(fake.created.size(), 1u);
    // Empty when the run ended before the rename; otherwise exactly the one file created.
    EXPECT_TRUE(fake.renamedFrom.empty() || fake.renamedFrom == fake.created);

    // Only the temporary file this run made is removed, and only when it was
    // not renamed; anything else of those names stays as it was.
    if (c.outcome == ReplaceOutcome::Replaced) {
        EXPECT_EQ(fake.removed, std::vector<std::string>{});
    } else {
        // This holds for early refusals too, where both lists are empty. After a later failure the
        // one created file must be removed exactly once.
        EXPECT_EQ(fake.removed, fake.created);
    }
    for (const auto& [name, entry] : fake.names) {
        if (name == c.name) {
            continue;
        }
        const auto was = before.names.find(name);
        const bool taken = entry.bytes == "someone else's";
        EXPECT_TRUE(was != before.names.end() || taken) << "left behind: " << name;
    }
    // The loop above finds names that are too many; this one finds names that are gone or changed.
    for (const auto& [name, entry] : before.names) {
        if (name != c.name) {
            ASSERT_EQ(fake.names.count(name), 1u) << name;
            EXPECT_EQ(fake.names.at(name).bytes, entry.bytes) << name;
        }
    }
}

// The name and entry are captured by value, because the set-up runs long after the arguments it
// was built from are gone.
auto put(const std::string& name, Entry entry) {
    return [name, entry](FakeSystem& f) { f.names[name] = entry; };
}

// The cases expect IsImage for each writability given here, so the identity has to be judged
// before the permission.
Entry image(Writable writable, int accessError = 0) {
    Entry e = file("the image");
    e.identity = kImage;
    e.writable = writable;
    e.accessError = accessError;
    return e;
}

// The accessError stays 0, so the EACCES its case expects cannot have come from mayWrite.
Entry readOnly() {
    Entry e = file("earlier");
    e.writable = Writable::No;
    return e;
}

// The answer is left to mayWrite: 0 lets the replacement go on, anything else must come back
// unchanged as the error.
Entry judged(int accessError) {
    Entry e = file("earlier");
    e.writable = Writable::Ask;
    e.accessError = accessError;
    return e;
}

INSTANTIATE_TEST_SUITE_P(
    ReplaceFile, ReplaceSequence,
    testing::Values(
        SequenceCase{"nothing there", "PROG", nullptr, ReplaceOutcome::Replaced, 0, 1},
        SequenceCase{"an earlier file", "PROG", put("PROG", file("earlier")),
                     ReplaceOutcome::Replaced, 0, 1},
        SequenceCase{"a link", "PROG", put("PROG", ofKind(Kind::Link)), ReplaceOutcome::Replaced, 0,
                     1},
        SequenceCase{"a file the system lets the user write", "PROG", put("PROG", judged(0)),
                     ReplaceOutcome::Replaced, 0, 1},
        // Refusals, in their order.
        SequenceCase{"a directory", "MUS15", put("MUS15", ofKind(Kind::Directory)),
                     ReplaceOutcome::NotCreated, EISDIR, 0},
        SequenceCase{"the image", "PROG", put("PROG", image(Writable::Yes)),
                     ReplaceOutcome::IsImage, 0, 0},
        SequenceCase{"the image, read-only", "PROG", put("PROG", image(Writable::No)),
                     ReplaceOutcome::IsImage, 0, 0},
        SequenceCase{"the image, which the system would not let the user write", "PROG",
                     put("PROG", image(Writable::Ask, EACCES)), ReplaceOutcome::IsImage, 0, 0},
        SequenceCase{"a read-only file", "MUS12", put("MUS12", readOnly()),
                     ReplaceOutcome::NotCreated, EACCES, 0},
        SequenceCase{"a file the system does not let the user write", "MUS12",
                     put("MUS12", judged(EPERM)), ReplaceOutcome::NotCreated, EPERM, 0},
        // Temporary names.
        SequenceCase{"a directory that takes no new file", "PROG",
                     [](FakeSystem& f) { f.createError = EACCES; }, ReplaceOutcome::NotCreated,
                     EACCES, 1},
        SequenceCase{"three temporary names taken", "PROG",
                     [](FakeSystem& f) { f.takenCreates = 3; }, ReplaceOutcome::Replaced, 0, 4},
        SequenceCase{"a hundred temporary names taken", "PROG",
                     [](FakeSystem& f) { f.takenCreates = 100; }, ReplaceOutcome::NotCreated,
                     EEXIST, 100},
        SequenceCase{"a name in a directory", "some/dir/report.json", nullptr,
                     ReplaceOutcome::Replaced, 0, 1},
        SequenceCase{"a name in a directory, taken temporary names", "some/dir/report.json",
                     [](FakeSystem& f) { f.takenCreates = 2; }, ReplaceOutcome::Replaced, 0, 3},
        SequenceCase{"a name in a directory, from the root", "/out/PROG",
                     put("/out/PROG", file("earlier")), ReplaceOutcome::Replaced, 0, 1},
        SequenceCase{"a directory part with no room for the temporary name",
                     std::string(4070, 'd') + "/PROG", nullptr, ReplaceOutcome::NotCreated,
                     ENAMETOOLONG, 0},
        // Writing and putting in place.
        SequenceCase{"a write in small pieces", "PROG", [](FakeSystem& f) { f.writeLimit = 2; },
                     ReplaceOutcome::Replaced, 0, 1},
        SequenceCase{"a write that fails", "PROG",
                     [](FakeSystem& f) {
                         // An earlier file stands here so the test can see that its bytes outlive
                         // the failed write.
                         f.names["PROG"] = file("earlier");
                         f.writeError = ENOSPC;
                     },
                     ReplaceOutcome::NotWritten, ENOSPC, 1},
        SequenceCase{"a write that writes nothing", "PROG", [](FakeSystem& f) { f.writeLimit = 0; },
                     ReplaceOutcome::NotWritten, EIO, 1},
        SequenceCase{"a close that fails", "PROG",
                     [](FakeSystem& f) {
                         // All bytes were accepted before this error, yet the outcome is still
                         // NotWritten and the earlier file must stay.
                         f.names["PROG"] = file("earlier");
                         f.closeError = ENOSPC;
                     },
                     ReplaceOutcome::NotWritten, ENOSPC, 1},
        SequenceCase{"a write and then the close that fail", "PROG",
                     [](FakeSystem& f) {
                         // Two different errors show which is reported: the write's EFBIG, not the
                         // EIO of the close that follows.
                         f.writeError = EFBIG;
                         f.closeError = EIO;
                     },
                     ReplaceOutcome::NotWritten, EFBIG, 1},
        SequenceCase{"a rename that fails", "PROG",
                     [](FakeSystem& f) {
                         // By now the new file is complete and closed, hence an outcome of its
                         // own, NotReplaced.
                         f.names["PROG"] = file("earlier");
                         f.renameError = EBUSY;
                     },
                     ReplaceOutcome::NotReplaced, EBUSY, 1}),
    support::CaseName());

#if defined(_WIN32)
// Here the backslash and the colon end the directory part as well: for D:PROG the temporary name
// must begin with D: to be on the same drive.
INSTANTIATE_TEST_SUITE_P(ReplaceFileOnWindows, ReplaceSequence,
                         testing::Values(SequenceCase{"a name in a folder, by backslashes",
                                                      "some\\dir\\PROG", nullptr,
                                                      ReplaceOutcome::Replaced, 0, 1},
                                         SequenceCase{"a name on a drive", "D:PROG", nullptr,
                                                      ReplaceOutcome::Replaced, 0, 1}),
                         support::CaseName());
#endif

}  // namespace
