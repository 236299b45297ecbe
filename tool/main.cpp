#include "tool/tool_main.h"

int main(int argc, char** argv) {
    return toolMain(argc, argv);
}
