// The script API of the game classes under `vl`. Each script method is one table entry; the
// binding templates do the checks in the binding layer's order (count, object arguments, other
// arguments), the call and the result, and name the binding js_vorlap_<class>_<native method>
// in error lines.
#include "Classes/gen/vorlap/jsb_vorlap_auto.h"

#include "Classes/GameInfo.h"
#include "Classes/GameManager.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileLayerInfo.h"
#include "engine/tilemap/TileMap.h"

#include <js/Conversions.h>
#include <js/PropertyAndElement.h>

namespace vorlap {

namespace {

using namespace engine::script;
using GM = GameManager;

// The yes/no queries that scripts receive as the integers 0 and 1, not as booleans.
template <bool (*Query)()>
int32_t asInteger() {
    return Query() ? 1 : 0;
}

// The money tail's file operations need an open save file, which a script cannot hand over: the
// script methods take one argument, read nothing and write nothing.
void saveAddMoneyInfoFromScript(Ignored) {}
void loadAddMoneyInfoFromScript(Ignored) {}

// The two constructors: exactly 0 arguments, the native object made with its constructor and
// autoreleased, then paired. The script object then holds one reference to the native object,
// which the binding layer gives back when the script host ends, so that
// - a record made by `new vl.GameInfo()` is not freed under its script object when the frame's
//   autorelease pool drains;
// - a further manager made by `new vl.GameManager()` (whose construction keeps a reference to
//   itself, `HoldsItself`) hands that reference over instead of keeping it for ever.
template <class T, bool HoldsItself>
bool constructHeldByScript(JSContext* cx, unsigned argc, JS::Value* vp) {
    recordThunkSignature<&constructHeldByScript<T, HoldsItself>, void, 0, ArgumentList<>>();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (args.length() != 0) return reportArgumentCount(cx, args.length(), 0);
    if (!args.isConstructing()) return finishConstruction(cx, args, typeIdOf<T>(), nullptr);
    T* native = new T();
    native->autorelease();
    if (!finishConstruction(cx, args, typeIdOf<T>(), proxyKey(native))) {
        if constexpr (HoldsItself) native->release();
        return false;
    }
    if constexpr (!HoldsItself) native->retain();
    ++proxyOf(&args.rval().toObject())->scriptRetains;
    return true;
}

const FunctionEntry kGameInfoMethods[] = {
    {"load", method<&GameInfo::load>, 1},
    {"getTotalCoin", method<&GameInfo::getTotalCoin>, 0},
    {"getTotalLife", method<&GameInfo::getTotalLife>, 0},
    {"getBestDis", method<&GameInfo::getBestDis>, 0},
    {"getBestScore", method<&GameInfo::getBestScore>, 0},
    {"getMissionIndex", method<&GameInfo::getMissionIndex>, 1},
    {"setBestDis", method<&GameInfo::setBestDis>, 1},
    {"setBestScore", method<&GameInfo::setBestScore>, 1},
    {"setMissionIndex", method<&GameInfo::setMissionIndex>, 2},
    {"getTotalGem", method<&GameInfo::getTotalGem>, 0},
    {"setTotalCoin", method<&GameInfo::setTotalCoin>, 1},
    {"setTotalLife", method<&GameInfo::setTotalLife>, 1},
    {"setLevelData", method<&GameInfo::setLevelData>, 2},
    {"reset", method<&GameInfo::reset>, 0},
    {"setTotalGem", method<&GameInfo::setTotalGem>, 1},
    {"setDoubleCoin", method<&GameInfo::setDoubleCoin>, 1},
    {"setTotalRole", method<&GameInfo::setTotalRole>, 1},
    {"getTotalRole", method<&GameInfo::getTotalRole>, 0},
    {"getLevelData", method<&GameInfo::getLevelData>, 1},
    {"save", method<&GameInfo::save>, 1},
    {"getDoubleCoin", method<&GameInfo::getDoubleCoin>, 0},
};

const FunctionEntry kGameManagerStatics[] = {
    {"is_first", staticFunction<&asInteger<&GM::is_first>>, 0},
    {"get_achivement_state", staticFunction<&GM::get_achivement_state>, 1},
    {"set_achivement_state", staticFunction<&GM::set_achivement_state>, 2},
    {"get_daily_state", staticFunction<&GM::get_daily_state>, 0},
    {"get_daily_today_index", staticFunction<&GM::get_daily_today_index>, 0},
    {"get_daily_index", staticFunction<&GM::get_daily_index>, 0},
    {"get_daily_data", staticFunction<&GM::get_daily_data>, 0},
    {"set_daily_state", staticFunction<&GM::set_daily_state>, 1},
    {"set_daily_today_index", staticFunction<&GM::set_daily_today_index>, 1},
    {"set_daily_index", staticFunction<&GM::set_daily_index>, 1},
    {"set_word_day_index", staticFunction<&GM::set_word_day_index>, 1},
    {"get_word_day_index", staticFunction<&GM::get_word_day_index>, 0},
    {"set_word_index", staticFunction<&GM::set_word_index>, 1},
    {"get_word_index", staticFunction<&GM::get_word_index>, 0},
    {"set_word_letter_index", staticFunction<&GM::set_word_letter_index>, 1},
    {"get_word_letter_index", staticFunction<&GM::get_word_letter_index>, 0},
    {"set_daily_data", staticFunction<&GM::set_daily_data>, 1},
    {"get_game_data", staticFunction<&GM::get_game_data>, 1},
    {"set_game_data", staticFunction<&GM::set_game_data>, 2},
    {"can_show_ad", staticFunction<&GM::can_show_ad>, 0},
    {"report_score", staticFunction<&GM::report_score>, 1},
    {"refreshMoney", staticFunction<&GM::refreshMoney>, 0},
    {"wechat2", staticFunction<&GM::wechat2>, 0},
    {"dragon_count", staticFunction<&GM::getDragonCount>, 1, "getDragonCount"},
    {"gid_at", staticFunction<&GM::gid_at>, 3},
    {"show_ad2", staticFunction<&GM::show_ad2>, 3},
    {"getInstance", staticFunction<&GM::getInstance>, 0},
    {"dragon_killed_max", staticFunction<&GM::dragon_killed_max>, 0},
    {"saveUserInfo", staticFunction<&GM::saveUserInfo>, 1},
    {"mailme", staticFunction<&GM::mailme>, 0},
    {"set_first_false", staticFunction<&GM::set_first_false>, 0},
    {"open_sns", staticFunction<&GM::open_sns>, 0},
    {"is_unlock_all", staticFunction<&GM::is_unlock_all>, 0},
    {"set_got_unlock_all", staticFunction<&GM::set_got_unlock_all>, 0},
    {"check_rate", staticFunction<&GM::check_rate>, 0},
    {"show_ad", staticFunction<&GM::show_ad>, 0},
    {"show_ad_by_index", staticFunction<&GM::show_ad_by_index>, 1},
    {"hide_ad_by_index", staticFunction<&GM::hide_ad_by_index>, 1},
    {"dragon_killed_cur", staticFunction<&GM::dragon_killed_cur>, 0},
    {"rate_us", staticFunction<&GM::rate_us>, 0},
    {"start_guide", staticFunction<&GM::start_guide>, 0},
    {"stop_guide", staticFunction<&GM::stop_guide>, 0},
    {"wechat", staticFunction<&GM::wechat>, 0},
    {"resetTileMap", staticFunction<&GM::resetTileMap>, 4},
    {"report_ko_dragon", staticFunction<&GM::report_ko_dragon>, 1},
    {"save_add_money_info", staticFunction<&saveAddMoneyInfoFromScript>, 1},
    {"load_add_money_info", staticFunction<&loadAddMoneyInfoFromScript>, 1},
    {"is_zh", staticFunction<&GM::is_zh>, 0},
    {"get_cur_tile_type", staticFunction<&GM::get_cur_tile_type>, 0},
    {"is_ios", staticFunction<&GM::is_ios>, 0},
    {"getUserInfo", staticFunction<&GM::getUserInfo>, 0},
    {"clear", staticFunction<&GM::clear>, 0},
    {"game_rank", staticFunction<&GM::game_rank>, 0},
    {"mailme2", staticFunction<&GM::mailme2>, 0},
    {"setFloorTile", staticFunction<&GM::setFloorTile>, 4},
    {"get_last_get_life", staticFunction<&GM::get_last_get_life>, 0},
    // Left out, the time is -1: the native method takes the game clock's time then.
    {"set_last_get_life", staticFunction<&GM::set_last_get_life, -1>, 0},
    {"can_push", staticFunction<&asInteger<&GM::can_push>>, 0},
    // Left out, the value is 1: the call switches notifications on.
    {"set_can_push", staticFunction<&GM::set_can_push, 1>, 1},
    {"get_time", staticFunction<&GM::get_time>, 0},
    {"has_daily_reward", staticFunction<&asInteger<&GM::has_daily_reward>>, 0},
    {"get_daily_continous", staticFunction<&GM::get_daily_continous>, 0},
    {"clear_today_reward", staticFunction<&GM::clear_today_reward>, 0},
    {"load_image_async", staticFunctionCounted<&GM::load_image_async>, 1},
    {"log_event", staticFunctionCounted<&GM::log_event>, 2},
    {"time_per_life", staticFunction<&GM::time_per_life>, 0},
    {"need_guide", staticFunction<&asInteger<&GM::need_guide>>, 0},
    {"is_die_hint", staticFunction<&asInteger<&GM::is_die_hint>>, 0},
    {"set_die_hint_true", staticFunction<&GM::set_die_hint_true>, 0},
    {"is_add_role_hint_again", staticFunction<&asInteger<&GM::is_add_role_hint_again>>, 0},
    {"set_add_role_hint_again_true", staticFunction<&GM::set_add_role_hint_again_true>, 0},
    {"setResume", staticFunction<&GM::setResume>, 2},
    {"onResume", staticFunction<&GM::onResume>, 0},
    {"can_show_icon", staticFunction<&GM::can_show_icon>, 0},
    {"end_game", staticFunction<&GM::end_game>, 0},
    {"more_game", staticFunction<&GM::more_game>, 0},
    {"set_sound_enable", staticFunction<&GM::set_sound_enable>, 1},
    {"set_music_enable", staticFunction<&GM::set_music_enable>, 1},
    {"share_get_gem", staticFunction<&GM::share_get_gem>, 2},
    {"share_continue", staticFunction<&GM::share_continue>, 2},
    {"watch_ad_continue", staticFunction<&GM::watch_ad_continue>, 2},
    {"watch_ad_continue_coin", staticFunction<&GM::watch_ad_continue_coin>, 2},
    {"watch_ad_continue_life", staticFunction<&GM::watch_ad_continue_life>, 2},
    {"watch_ad_continue2", staticFunction<&GM::watch_ad_continue2>, 2},
    {"can_get_share_gem", staticFunction<&asInteger<&GM::can_get_share_gem>>, 0},
    {"get_left_share_revive_time", staticFunction<&GM::get_left_share_revive_time>, 0},
};

} // namespace

void register_all_vorlap(JSContext* cx, JS::HandleObject global) {
    JS::RootedValue found(cx);
    if (!JS_GetProperty(cx, global, "vl", &found)) return;
    JS::RootedObject vl(cx);
    if (found.isUndefined()) {
        vl = JS_NewPlainObject(cx);
        JS::RootedValue stored(cx, vl ? JS::ObjectValue(*vl) : JS::NullValue());
        if (!JS_SetProperty(cx, global, "vl", stored) || !vl) return;
    } else {
        vl = JS::ToObject(cx, found);
        if (!vl) return;
    }
    if (js_register_vorlap_GameInfo(cx, vl)) js_register_vorlap_GameManager(cx, vl);
}

bool js_register_vorlap_GameInfo(JSContext* cx, JS::HandleObject vl) {
    return ClassBinder<GameInfo>("GameInfo", "vorlap")
        .constructor(constructHeldByScript<GameInfo, false>)
        .methods(kGameInfoMethods)
        .define(cx, vl);
}

bool js_register_vorlap_GameManager(JSContext* cx, JS::HandleObject vl) {
    return ClassBinder<GameManager>("GameManager", "vorlap")
        .constructor(constructHeldByScript<GameManager, true>)
        .statics(kGameManagerStatics)
        .define(cx, vl);
}

} // namespace vorlap
