/*
 * Turns the end of an ad showing into a fixed lower-case word, with "unknown" for a value outside
 * the enum.
 */
#include "platform/services/RewardedAdSource.h"

namespace ek {

const char* ToString(AdShowEnd end) {
    switch (end) {
        case AdShowEnd::Completed:
            return "completed";
        case AdShowEnd::Skipped:
            return "skipped";
        case AdShowEnd::Failed:
            return "failed";
    }
    return "unknown";
}

}  // namespace ek
