// The page's way into the command. The page hands over an image and its file
// name; each run gets a folder of its own in the module's in-memory file
// system, the command runs there exactly as it does on the command line, and
// the files it wrote are read back into memory and the folder removed, so
// that nothing of one run is there for the next. What the command prints
// reaches the page byte by byte through the module's standard streams.
#include <dirent.h>
#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tool/tool_main.h"

namespace {

struct File {
    char name[256];
    unsigned char* data;
    int size;
};

// The largest number of files one run can write is 24; a folder that holds
// more than this was not written by the command.
constexpr int kMaxFiles = 64;

unsigned char* input = nullptr;
int inputLength = 0;
int nameLength = 0;

File files[kMaxFiles];
int fileCount = 0;
int runNumber = 0;

void releaseFiles() {
    for (int k = 0; k < fileCount; ++k) {
        std::free(files[k].data);
    }
    fileCount = 0;
}

void releaseInput() {
    std::free(input);
    input = nullptr;
    inputLength = 0;
    nameLength = 0;
}

// The name the image is given inside the scratch folder: the one it had on
// the person's machine when that is a plain printable ASCII name, so that
// whatever the command may say about its argument reads as the person
// expects, and a neutral one otherwise.
void imageName(char* out, std::size_t outSize) {
    const char* name = reinterpret_cast<const char*>(input + inputLength);
    bool plain = nameLength > 0 && static_cast<std::size_t>(nameLength) < outSize &&
                 std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
    for (int k = 0; plain && k < nameLength; ++k) {
        const unsigned char c = static_cast<unsigned char>(name[k]);
        plain = c >= 0x20 && c < 0x7F && c != '/' && c != '\\';
    }
    std::snprintf(out, outSize, "%s", plain ? name : "image.d88");
}

bool writeWhole(const char* path, const unsigned char* data, int length) {
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) {
        return false;
    }
    const std::size_t wanted = static_cast<std::size_t>(length);
    bool ok = std::fwrite(data, 1, wanted, f) == wanted;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool readWhole(const char* path, File& file) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        return false;
    }
    struct stat info;
    bool ok = fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= 0x7FFFFFFF;
    const std::size_t size = ok ? static_cast<std::size_t>(info.st_size) : 0;
    // One byte more than needed, so that an empty file has a buffer too.
    file.data = ok ? static_cast<unsigned char*>(std::malloc(size + 1)) : nullptr;
    ok = file.data != nullptr && std::fread(file.data, 1, size, f) == size;
    file.size = static_cast<int>(size);
    std::fclose(f);
    if (!ok) {
        std::free(file.data);
        file.data = nullptr;
    }
    return ok;
}

int byName(const void* a, const void* b) {
    return std::strcmp(static_cast<const File*>(a)->name, static_cast<const File*>(b)->name);
}

// Reads every file of the folder into memory and removes it, then the folder.
bool collectAndRemove(const char* dir) {
    DIR* d = opendir(dir);
    if (d == nullptr) {
        return false;
    }
    bool ok = true;
    char path[512];
    while (const dirent* entry = readdir(d)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        std::snprintf(path, sizeof path, "%s/%s", dir, entry->d_name);
        if (fileCount < kMaxFiles) {
            File& file = files[fileCount];
            std::snprintf(file.name, sizeof file.name, "%s", entry->d_name);
            if (readWhole(path, file)) {
                ++fileCount;
            } else {
                ok = false;
            }
        } else {
            ok = false;
        }
        unlink(path);
    }
    closedir(d);
    rmdir(dir);
    std::qsort(files, static_cast<std::size_t>(fileCount), sizeof(File), byName);
    return ok;
}

}  // namespace

extern "C" {

// A buffer for the next run: the image's bytes, then its file name's bytes;
// the name is terminated here. Null when there is no memory for it.
EMSCRIPTEN_KEEPALIVE unsigned char* quombelPrepare(int imageLength, int nameBytes) {
    releaseInput();
    if (imageLength < 0 || nameBytes < 0 || nameBytes > 255) {
        return nullptr;
    }
    input = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(imageLength) +
                                                    static_cast<std::size_t>(nameBytes) + 1));
    if (input == nullptr) {
        return nullptr;
    }
    inputLength = imageLength;
    nameLength = nameBytes;
    input[imageLength + nameBytes] = '\0';
    return input;
}

// Runs the command on the prepared image. Returns its exit status, or -1
// when the scratch folder could not be set up (no memory for the image).
EMSCRIPTEN_KEEPALIVE int quombelRun() {
    static bool streamsSet = false;
    if (!streamsSet) {
        // The page's stream is a device, not a terminal, and what buffering
        // the C library gives such a stream is its own choice. Flushed at
        // each line, as on a terminal, standard output and the unbuffered
        // standard error reach the page in the order they were written.
        std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
        streamsSet = true;
    }
    releaseFiles();
    if (input == nullptr) {
        return -1;
    }

    ++runNumber;
    char root[64], imageDir[96], outDir[96], name[256], imagePath[384];
    std::snprintf(root, sizeof root, "/run-%d", runNumber);
    std::snprintf(imageDir, sizeof imageDir, "%s/image", root);
    std::snprintf(outDir, sizeof outDir, "%s/files", root);
    imageName(name, sizeof name);
    std::snprintf(imagePath, sizeof imagePath, "%s/%s", imageDir, name);

    int status = -1;
    if (mkdir(root, 0700) == 0 && mkdir(imageDir, 0700) == 0 && mkdir(outDir, 0700) == 0 &&
        writeWhole(imagePath, input, inputLength) && chdir(outDir) == 0) {
        // The image's bytes now live in the file system; the copy is not
        // needed while the command runs.
        releaseInput();
        char program[] = "quombel-extract";
        char* argv[] = {program, imagePath, nullptr};
        // Standard error is read by a person here, so it ends with the run's
        // summary; the page decodes the Japanese messages from Shift_JIS.
        OutputOptions options;
        options.out = {OutputOptions::ForPerson::No, OutputOptions::Encoding::ShiftJis};
        options.err = {OutputOptions::ForPerson::Yes, OutputOptions::Encoding::ShiftJis};
        status = toolMainWith(2, argv, options);
        std::fflush(stdout);
        std::fflush(stderr);
        chdir("/");
        if (!collectAndRemove(outDir)) {
            std::fputs("web page: not every file written could be read back\n", stderr);
            status = status == 0 ? 1 : status;
        }
    }
    chdir("/");
    unlink(imagePath);
    rmdir(imageDir);
    rmdir(outDir);
    rmdir(root);
    releaseInput();
    std::clearerr(stdout);
    std::clearerr(stderr);
    return status;
}

EMSCRIPTEN_KEEPALIVE int quombelFileCount() {
    return fileCount;
}

EMSCRIPTEN_KEEPALIVE const char* quombelFileName(int index) {
    return index >= 0 && index < fileCount ? files[index].name : nullptr;
}

EMSCRIPTEN_KEEPALIVE const unsigned char* quombelFileData(int index) {
    return index >= 0 && index < fileCount ? files[index].data : nullptr;
}

EMSCRIPTEN_KEEPALIVE int quombelFileSize(int index) {
    return index >= 0 && index < fileCount ? files[index].size : 0;
}

// Frees the last run's files once the page has copied them.
EMSCRIPTEN_KEEPALIVE void quombelRelease() {
    releaseFiles();
}
}
