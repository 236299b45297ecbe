#ifndef TESTS_SUPPORT_OPEN_IMAGE_H
#define TESTS_SUPPORT_OPEN_IMAGE_H

#include "d88/d88_image.h"
#include "tests/support/scratch_dir.h"

namespace support {

// An image written to a scratch directory and opened, with disk 0 selected.
struct OpenImage {
    ScratchDir dir;
    d88::D88Image image;

    explicit OpenImage(const fixture::Bytes& bytes) {
        if (image.open(dir.put("image.d88", bytes).c_str())) {
            image.selectDisk(0);
        }
    }
};

}  // namespace support

#endif
