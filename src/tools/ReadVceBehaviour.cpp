/*
 * Looks up the data directory when the element starts and passes it to readVCE::run; a missing
 * directory or a failed run is logged, and start returns normally.
 */
#include "tools/ReadVceBehaviour.h"

#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "tools/readVCE.h"

namespace exam {

void ReadVceBehaviour::start() {
    const auto* data = runtime().service<platform::DataDirectory>();
    if (data == nullptr) {
        platform::Log::error("readVCE: no data directory");
        return;
    }
    if (const platform::Status s = readVCE::run(*data); !s) {
        platform::Log::error("readVCE: " + s.message());
    }
}

}  // namespace exam
