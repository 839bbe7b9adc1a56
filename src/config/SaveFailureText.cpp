/*
 * Turns the errno value of a failed save into a lowercase phrase without a full stop, which a
 * caller can append to its own lead-in, as ThemeChoice does.
 */
#include "config/SaveFailureText.h"

#include <cerrno>

namespace exam {

std::string SaveFailureText::reason(int errorCode) {
    switch (errorCode) {
        case ENOSPC:
            return "no space left on the device";
        case EDQUOT:
            return "the storage quota is used up";
        case EROFS:
            return "the data folder is read-only";
        case EACCES:
        case EPERM:
            return "no permission to write the data folder";
        case EIO:
            return "the device reported an input/output error";
        case ENOENT:
            return "the data folder is gone";
        case ESTALE:
            return "the data folder was replaced by another folder";
        // The result is never empty, so a message built on it always names some reason.
        default:
            return "the file could not be written";
    }
}

}  // namespace exam
