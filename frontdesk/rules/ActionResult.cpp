/*
 * Runs an action inside store::atomically and turns a refusal into an exception, so that the
 * transaction rolls back while the refusal's reason survives in a local variable outside it.
 */
#include "frontdesk/rules/ActionResult.h"

#include "store/Transaction.h"

namespace Frontdesk {

namespace {
struct Refused {};
} // namespace

ActionResult runAction(const std::function<ActionResult()>& work)
{
    ActionResult result;
    try {
        const store::WriteResult written = store::atomically([&] {
            result = work();
            if (!result.done())
                throw Refused{}; // rolls the transaction back
        });
        if (!written.ok)
            return {ActionResult::Outcome::StoreFailed, Refusal::None, written.error};
    } catch (const Refused&) {
    }
    return result;
}

} // namespace Frontdesk
