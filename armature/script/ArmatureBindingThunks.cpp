/*
 * Converts script arguments to native values for the bindings; on failure it reports a script
 * error and returns false, which the calling binding returns in turn.
 */
#include "armature/script/ArmatureBindingThunks.h"

#include <js/Conversions.h>

namespace Kelvra::KvArmature::script {

bool overloadTexts(JSContext* cx, const JS::CallArgs& args, std::string* texts, unsigned count) {
    for (unsigned i = 0; i < count; ++i)
        if (i >= args.length() || !engine::script::toString(cx, args[i], &texts[i]))
            return engine::script::reportArgumentCount(cx);
    return true;
}

bool toRoundedInt32(JSContext* cx, JS::HandleValue value, int32_t* out) {
    double number = 0;
    if (!JS::ToNumber(cx, value, &number)) return false;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(number > -2147483649.0 && number < 2147483648.0)) {
        std::string text;
        engine::script::toString(cx, value, &text);
        JS_ReportErrorUTF8(cx, "can't convert %s to an integer", text.c_str());
        return false;
    }
    // Halves go upward for negatives too: -2.5 gives -2. 2147483647.6 passes the test above but
    // becomes 2147483648 here.
    const double rounded = std::floor(number + 0.5);
    // Just inside the bounds, rounding may step one past the range: the limit stands then.
    if (rounded >= 2147483647.0)
        *out = std::numeric_limits<int32_t>::max();
    else if (rounded <= -2147483648.0)
        *out = std::numeric_limits<int32_t>::min();
    else
        *out = static_cast<int32_t>(rounded);
    return true;
}

} // namespace Kelvra::KvArmature::script
