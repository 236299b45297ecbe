// Runs the whole command on one image in a scratch directory, and checks its
// result against a plain reading of the same image: the exit status is 0 or
// 1, no file but the fixed names appears, and every file holds exactly the
// bytes that its directory entry (or the PROG run) gives, zeros where no
// sector delivered any. The image itself is left as it was.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "d88/d88_image.h"
#include "d88/little_endian.h"
#include "fuzz/scratch_file.h"
#include "tests/fixture/title_disks.h"
#include "tool/tool_main.h"

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

using Bytes = std::vector<unsigned char>;

const std::string& workDir() {
    static const std::string dir = [] {
        std::string d = fuzz::scratchRoot() + "/work";
        check(mkdir(d.c_str(), 0700) == 0);
        check(chdir(d.c_str()) == 0);
        return d;
    }();
    return dir;
}

std::string musName(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "MUS%02d", k);
    return name;
}

// What the tool must leave behind, found with a reader of its own.
std::map<std::string, Bytes> expectedFiles(const std::string& path) {
    std::map<std::string, Bytes> files;
    d88::D88Image image;
    check(image.open(path.c_str()));
    static Bytes block(0x20000);
    namespace layout = fixture::layout;
    auto read = [&](const layout::Place& at) {
        std::fill(block.begin(), block.end(), 0);
        return image.readSectors({at.track, at.c, at.h, at.r, layout::kSizeCode}, block.data(),
                                 at.length);
    };
    auto labelled = [&](const char* label) {
        return std::memcmp(block.data(), label, layout::kLabelBytes) == 0;
    };
    auto cutBlock = [&](int entries, int first) {
        for (int k = 0; k < entries; ++k) {
            const unsigned offset = d88::le16(&block[4 * static_cast<std::size_t>(k)]);
            const unsigned length = d88::le16(&block[4 * static_cast<std::size_t>(k) + 2]);
            files[musName(first + k)] =
                Bytes(block.begin() + offset, block.begin() + offset + length);
        }
    };
    bool dataDone = false;
    for (int j = 0; j < image.diskCount(); ++j) {
        image.selectDisk(j);
        image.setSectorRange(layout::kFirstSector, layout::kLastSector);
        read(layout::kLabel);
        if (labelled(layout::kMasterLabel)) {
            if (read(layout::kProg) > 0) {
                files["PROG"] = Bytes(block.begin(), block.begin() + layout::kProg.length);
            }
            if (read(layout::kMasterBlock) == 0) {
                break;
            }
            cutBlock(layout::kMasterFiles, layout::kMasterFirstFile);
        } else if ((labelled(layout::kDataLabel) || labelled(layout::kUserLabel)) && !dataDone) {
            if (read(layout::kDataBlock) == 0) {
                break;
            }
            cutBlock(layout::kDataFiles, layout::kDataFirstFile);
            dataDone = true;
        }
    }
    return files;
}

Bytes readBack(const std::string& name) {
    Bytes data;
    std::FILE* f = std::fopen(name.c_str(), "rb");
    check(f != nullptr);
    unsigned char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        data.insert(data.end(), buf, buf + n);
    }
    std::fclose(f);
    return data;
}

std::vector<std::string> listWorkDir() {
    std::vector<std::string> names;
    DIR* dir = opendir(".");
    check(dir != nullptr);
    while (dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            names.push_back(e->d_name);
        }
    }
    closedir(dir);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    workDir();
    for (const std::string& name : listWorkDir()) {
        std::remove(name.c_str());
    }
    std::string path = fuzz::writeInput(data, size);

    char self[] = "quombel-extract";
    char* argv[] = {self, path.data(), nullptr};
    // With the summary on, as a person at a terminal gets it, so that its
    // code runs on every input too (the fuzzer closes the streams).
    OutputOptions options;
    options.out = {OutputOptions::ForPerson::No, OutputOptions::Encoding::ShiftJis};
    options.err = {OutputOptions::ForPerson::Yes, OutputOptions::Encoding::ShiftJis};
    const int status = toolMainWith(2, argv, options);
    check(status == 0 || status == 1);

    // The image is only ever read.
    check(readBack(path) == Bytes(data, data + size));

    const std::map<std::string, Bytes> expected = expectedFiles(path);
    const std::vector<std::string> written = listWorkDir();
    check(written.size() == expected.size());
    for (const std::string& name : written) {
        const auto it = expected.find(name);
        check(it != expected.end());
        check(readBack(name) == it->second);
    }
    return 0;
}
