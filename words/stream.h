#ifndef TOOL_STREAM_H
#define TOOL_STREAM_H

// The two streams a run writes on; the console (tool/console.h) judges each.
namespace console {

enum class Stream { Out, Err };

}  // namespace console

#endif
