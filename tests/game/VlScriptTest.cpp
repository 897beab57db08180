// The script API under `vl`, driven by scripts of a packed package run by the script host. Each
// script holds a table of cases and collects the ones whose outcome differs from the expected
// one; the test reads that list back.
#include "TileMapFixtures.h"
#include "VlScriptFixture.h"

#include "Classes/GameManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"

#include <gmock/gmock.h>

#include <filesystem>

using vorlap::GameManager;
using ::testing::HasSubstr;

namespace {

// Shared by every case script: expect(label, fn, want) compares fn's outcome, written as
// "<type>:<value>" ("number:3", "undefined:undefined", "null:null") or "threw:<message>".
const char* kCaseLibrary = R"(
var failures = [];
function outcome(fn) {
    try {
        var v = fn();
        return (v === null ? 'null' : typeof v) + ':' + String(v);
    } catch (e) {
        return 'threw:' + (e && e.message !== undefined ? e.message : String(e));
    }
}
function expect(label, fn, want) {
    var got = outcome(fn);
    if (got !== want) failures.push(label + ': got ' + got + ', want ' + want);
}
function zeros(n) { var a = []; for (var i = 0; i < n; ++i) a.push(0); return a; }
)";

// Runs a test's cases as one script against a freshly started host. The library's expect() reduces
// any result or exception to one string, so a case needs just a label, a function and the wanted
// text. A mismatch is collected and the script goes on, so one run reports all the wrong cases
// together.
class VlScriptTest : public VlScriptFixture {
protected:
    // The library is added here but not packed yet: packing happens in packAndRun(), so a test can
    // still add maps or further scripts to the package until it runs its own script.
    void SetUp() override {
        VlScriptFixture::SetUp();
        package.add("js_c/cases.js", kCaseLibrary);
    }
    // Packs the package, runs `body` (after the case library) as a script, and gives the failed
    // cases, one per line; "" when all passed.
    std::string runCases(const std::string& body) {
        package.add("js_c/test.js", "require('js_c/cases.js');\n" + body);
        // A failed run must not look like a pass, so it returns a text that cannot equal the ""
        // the tests compare with. Exceptions inside expect() count as outcomes; one thrown outside
        // it, such as by the set-up lines of a body, ends the script and leaves the cases after it
        // unchecked.
        if (!packAndRun("js_c/test.js")) return "the script did not run:\n" + ::testing::PrintToString(logLines());
        // The list is joined in the script, as the doubled backslash passes \n on to the script's
        // own string. An empty array joins to "", which is the passing value. This works because
        // the library declares `failures` as a global, which is still there after the script has
        // ended.
        return eval("failures.join('\\n')");
    }
};

// Table 1 and Table 2: every script method with its argument count, in the tables' order.
const char* kMethodTables = R"(
var gameInfoMethods = [
    ['load', 1], ['getTotalCoin', 0], ['getTotalLife', 0], ['getBestDis', 0], ['getBestScore', 0],
    ['getMissionIndex', 1], ['setBestDis', 1], ['setBestScore', 1], ['setMissionIndex', 2], ['getTotalGem', 0],
    ['setTotalCoin', 1], ['setTotalLife', 1], ['setLevelData', 2], ['reset', 0], ['setTotalGem', 1],
    ['setDoubleCoin', 1], ['setTotalRole', 1], ['getTotalRole', 0], ['getLevelData', 1], ['save', 1],
    ['getDoubleCoin', 0]];
var gameManagerStatics = [
    ['is_first', 0], ['get_achivement_state', 1], ['set_achivement_state', 2], ['get_daily_state', 0],
    ['get_daily_today_index', 0], ['get_daily_index', 0], ['get_daily_data', 0], ['set_daily_state', 1],
    ['set_daily_today_index', 1], ['set_daily_index', 1], ['set_word_day_index', 1], ['get_word_day_index', 0],
    ['set_word_index', 1], ['get_word_index', 0], ['set_word_letter_index', 1], ['get_word_letter_index', 0],
    ['set_daily_data', 1], ['get_game_data', 1], ['set_game_data', 2], ['can_show_ad', 0], ['report_score', 1],
    ['refreshMoney', 0], ['wechat2', 0], ['dragon_count', 1], ['gid_at', 3], ['show_ad2', 3], ['getInstance', 0],
    ['dragon_killed_max', 0], ['saveUserInfo', 1], ['mailme', 0], ['set_first_false', 0], ['open_sns', 0],
    ['is_unlock_all', 0], ['set_got_unlock_all', 0], ['check_rate', 0], ['show_ad', 0], ['show_ad_by_index', 1],
    ['hide_ad_by_index', 1], ['dragon_killed_cur', 0], ['rate_us', 0], ['start_guide', 0], ['stop_guide', 0],
    ['wechat', 0], ['resetTileMap', 4], ['report_ko_dragon', 1], ['save_add_money_info', 1],
    ['load_add_money_info', 1], ['is_zh', 0], ['get_cur_tile_type', 0], ['is_ios', 0], ['getUserInfo', 0],
    ['clear', 0], ['game_rank', 0], ['mailme2', 0], ['setFloorTile', 4], ['get_last_get_life', 0],
    ['set_last_get_life', 1], ['can_push', 0], ['set_can_push', 1], ['get_time', 0], ['has_daily_reward', 0],
    ['get_daily_continous', 0], ['clear_today_reward', 0], ['load_image_async', 1], ['log_event', 2],
    ['time_per_life', 0], ['need_guide', 0], ['is_die_hint', 0], ['set_die_hint_true', 0],
    ['is_add_role_hint_again', 0], ['set_add_role_hint_again_true', 0], ['setResume', 2], ['onResume', 0],
    ['can_show_icon', 0], ['end_game', 0], ['more_game', 0], ['set_sound_enable', 1], ['set_music_enable', 1],
    ['share_get_gem', 2], ['share_continue', 2], ['watch_ad_continue', 2], ['watch_ad_continue_coin', 2],
    ['watch_ad_continue_life', 2], ['watch_ad_continue2', 2], ['can_get_share_gem', 0],
    ['get_left_share_revive_time', 0]];
function namesOf(table) { return table.map(function (e) { return e[0]; }).join(','); }
)";

// Drives the checks from the two tables, so a new, renamed or reordered binding needs its table
// entry changed too. Joining the keys into one string compares names, number and order at once.
// The static functions are called with wrong counts only, so a function such as clear or end_game
// is rejected before it can act.
TEST_F(VlScriptTest, EveryMethodIsThereInTableOrderAndChecksItsArgumentCount) {
    // For gid_at, which takes 3, the loop passes 4 and then 2 zeros and wants the plain message
    // both times; log_event, which takes 2, must answer 3 zeros with "wrong number of arguments:
    // 3, was expecting 2". The two functions in takesNone may be called with nothing, so they skip
    // the case with fewer arguments. For methods, a plain object with two arguments too many must
    // still give "Invalid Native Object", which shows that the receiver is checked before the
    // count. The tables are wrapped in std::string because two C strings cannot be joined with +.
    const std::string failures = runCases(std::string(kMethodTables) + R"(
expect('GameInfo methods', function () { return Object.keys(vl.GameInfo.prototype).join(','); },
       'string:' + namesOf(gameInfoMethods));
expect('GameManager statics', function () { return Object.keys(vl.GameManager).join(','); },
       'string:' + namesOf(gameManagerStatics));
expect('no prototype methods', function () { return Object.keys(vl.GameManager.prototype).length; }, 'number:0');
expect('no engine methods on records', function () { return Object.getPrototypeOf(vl.GameInfo.prototype) === Object.prototype; },
       'boolean:true');

// Static functions: the plain message, for fewer and for more arguments; two give the numbers.
var numbered = {log_event: true, load_image_async: true};
var takesNone = {set_last_get_life: true, set_can_push: true};
gameManagerStatics.forEach(function (entry) {
    var name = entry[0], count = entry[1];
    var message = function (given) {
        return numbered[name] ? 'threw:wrong number of arguments: ' + given + ', was expecting ' + count
                              : 'threw:wrong number of arguments';
    };
    expect(name + ' with more', function () { return vl.GameManager[name].apply(null, zeros(count + 1)); },
           message(count + 1));
    if (count > 0 && !takesNone[name])
        expect(name + ' with fewer', function () { return vl.GameManager[name].apply(null, zeros(count - 1)); },
               message(count - 1));
});

// Methods: the numbered message on a record; on anything else the native object is missing,
// whatever the count.
var record = new vl.GameInfo();
gameInfoMethods.forEach(function (entry) {
    var name = entry[0], count = entry[1];
    expect(name + ' with more', function () { return record[name].apply(record, zeros(count + 1)); },
           'threw:wrong number of arguments: ' + (count + 1) + ', was expecting ' + count);
    if (count > 0)
        expect(name + ' with fewer', function () { return record[name].apply(record, zeros(count - 1)); },
               'threw:wrong number of arguments: ' + (count - 1) + ', was expecting ' + count);
    expect(name + ' on a plain object', function () { return vl.GameInfo.prototype[name].apply({}, zeros(count)); },
           'threw:Invalid Native Object');
    expect(name + ' on a plain object, wrong count',
           function () { return vl.GameInfo.prototype[name].apply({}, zeros(count + 2)); },
           'threw:Invalid Native Object');
});

// The constructors take no arguments.
expect('GameInfo(1)', function () { return new vl.GameInfo(1); }, 'threw:wrong number of arguments: 1, was expecting 0');
expect('GameManager(1, 2)', function () { return new vl.GameManager(1, 2); },
       'threw:wrong number of arguments: 2, was expecting 0');
expect('GameManager()', function () { return Object.keys(new vl.GameManager()).length; }, 'number:0');
)");
    EXPECT_EQ(failures, "");
}

// Sends values through set_daily_index and reads them back, so what is compared is the integer the
// game really stored. Integers reject what has no numeric value, while booleans accept anything.
TEST_F(VlScriptTest, ArgumentsConvertByTheLanguagesRules) {
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. Numbers too large are held at
    // the ends of the 32-bit range instead of wrapping: 1e12 becomes 2147483647. null and [] count
    // as 0 in the language, but undefined, NaN, 'abc' and {} turn into NaN and are refused. For
    // two arguments, entry 3 is set to 10 and then written with one bad argument on either side;
    // reading 10 afterwards shows that nothing is stored until both have converted.
    const std::string failures = runCases(R"(
var GM = vl.GameManager;
function roundTrip(value) { GM.set_daily_index(value); return GM.get_daily_index(); }
[['"12"', '12', 'number:12'], ['2.9', 2.9, 'number:2'], ['-2.9', -2.9, 'number:-2'], ['true', true, 'number:1'],
 ['null', null, 'number:0'], ['"3"', '3', 'number:3'], ['1e12', 1e12, 'number:2147483647'],
 ['-1e12', -1e12, 'number:-2147483648'], ['[]', [], 'number:0'],
 ['undefined', undefined, 'threw:Error processing arguments'], ['NaN', NaN, 'threw:Error processing arguments'],
 ['"abc"', 'abc', 'threw:Error processing arguments'], ['{}', {}, 'threw:Error processing arguments']
].forEach(function (c) { expect('integer ' + c[0], function () { return roundTrip(c[1]); }, c[2]); });

// A failed call changes nothing: the value from before stays.
GM.set_daily_index(4);
expect('failed call', function () { try { GM.set_daily_index(undefined); } catch (e) {} return GM.get_daily_index(); },
       'number:4');
// The second argument is converted too, and both must be good.
GM.set_game_data(3, 10);
expect('second argument bad', function () { return GM.set_game_data(3, NaN); }, 'threw:Error processing arguments');
expect('first argument bad', function () { return GM.set_game_data('x', 20); }, 'threw:Error processing arguments');
expect('unchanged', function () { return GM.get_game_data(3); }, 'number:10');

// Booleans follow the truth rule.
var record = GM.getUserInfo();
[['""', '', 'boolean:false'], ['"0"', '0', 'boolean:true'], ['0', 0, 'boolean:false'], ['NaN', NaN, 'boolean:false'],
 ['undefined', undefined, 'boolean:false'], ['{}', {}, 'boolean:true'], ['-1', -1, 'boolean:true']
].forEach(function (c) {
    expect('boolean ' + c[0], function () { record.setDoubleCoin(c[1]); return record.getDoubleCoin(); }, c[2]);
});
)");
    EXPECT_EQ(failures, "");
    // A conversion failure is logged with the binding's name, then the message.
    EXPECT_TRUE(logged("Function: js_vorlap_GameManager_set_daily_index")) << ::testing::PrintToString(logLines());
    // The script catches these errors itself, yet they still reach the log, so a caught failure
    // can be traced there.
    EXPECT_TRUE(logged("Error processing arguments"));
}

// Text arguments differ from integer ones in that undefined is no error: it is stored as the word
// "undefined". The results are read from the manager's static field, since the script sees no more
// than the call's undefined result.
TEST_F(VlScriptTest, TextArgumentsAreTheValuesStringForm) {
    package.add("js_c/target.js", "var target = engine.Node.create(); target.retain();");
    // The script pulls in target.js, whose global `target` stays reachable for the eval() calls
    // below. It is a real engine node because setResume() refuses a first argument without a
    // native object.
    const std::string failures = runCases(R"(
require('js_c/target.js');
expect('number as name', function () { return vl.GameManager.setResume(target, 7); }, 'undefined:undefined');
)");
    EXPECT_EQ(failures, "");
    EXPECT_EQ(GameManager::mResumeFunc, "7");
    EXPECT_EQ(eval("vl.GameManager.setResume(target, undefined)"), "undefined");
    EXPECT_EQ(GameManager::mResumeFunc, "undefined");
    // Balances the retain() in target.js; without it the node would keep one reference too many.
    eval("target.release()");
}

// Passes values of the wrong kind where a native object is wanted: numbers, null, undefined, plain
// objects and engine objects of another class. The last two kinds must end in the same message, so
// having some native object is not enough; its class has to match the parameter.
TEST_F(VlScriptTest, ObjectArgumentsMustBePairedObjectsOfTheRightClass) {
    package.add("res/map.tmx", tiletest::mapXml(2, 2, tiletest::layerXml("floor", 2, 2, tiletest::csvData({1, 2, 3, 4}))));
    // The order of checks is count, then object, then the other arguments. share_get_gem(5) is
    // wrong in two ways and must report the count. With a toString() that throws 'read', the
    // outcome would be "threw:read" if the text were converted first, so getting "Invalid Native
    // Object" shows it was not touched. The last case is the counterpart that must succeed: the
    // cell at (1, 1) holds 4 in the map file and 9 after setFloorTile().
    const std::string failures = runCases(R"(
var GM = vl.GameManager;
var sprite = engine.Sprite.create();
var map = engine.TileMap.create('res/map.tmx');
var layer = map.getLayer('floor');
[['number target', function () { return GM.share_get_gem(5, 'back'); }],
 ['null target', function () { return GM.setResume(null, 'back'); }],
 ['undefined target', function () { return GM.show_ad2(undefined, 'ok', 'fail'); }],
 ['plain object target', function () { return GM.watch_ad_continue({}, 'back'); }],
 ['sprite as record', function () { return GM.saveUserInfo(sprite); }],
 ['sprite as map', function () { return GM.resetTileMap(sprite, 0, 1, '1'); }],
 ['layer as map', function () { return GM.resetTileMap(layer, 0, 1, '1'); }],
 ['map as layer', function () { return GM.setFloorTile(map, 1, 0, 0); }],
 ['layer as description', function () { return GM.gid_at(layer, 0, 0); }],
 ['record as layer', function () { return GM.setFloorTile(GM.getUserInfo(), 1, 0, 0); }],
 ['prototype as record', function () { return GM.saveUserInfo(vl.GameInfo.prototype); }],
].forEach(function (c) { expect(c[0], c[1], 'threw:Invalid Native Object'); });
// The count comes first for static functions.
expect('count before object', function () { return GM.share_get_gem(5); }, 'threw:wrong number of arguments');
// A bad object argument fails before the other arguments are converted.
expect('object before text', function () { return GM.share_get_gem(5, { toString: function () { throw 'read'; } }); },
       'threw:Invalid Native Object');
expect('layer as layer', function () { GM.setFloorTile(layer, 9, 1, 1); return layer.getTileGIDAt(1, 1); }, 'number:9');
)");
    EXPECT_EQ(failures, "");
    // SetUp() nulls this static pointer before the test, so null here means that no rejected call
    // stored a target before failing.
    EXPECT_EQ(GameManager::mTarget, nullptr);
    EXPECT_TRUE(logged("Function: js_vorlap_GameManager_saveUserInfo"));
}

// Asking twice for the same native object must give the same script object, or scripts could
// neither compare records with === nor keep properties of their own on them.
TEST_F(VlScriptTest, ResultsKeepTheirKindAndObjectsTheirIdentity) {
    // The zeros and ones here are those of a fresh player; is_first gives 0 because SetUp() ends
    // with set_first_false(). For get_cur_tile_type the wanted value comes from the same call, so
    // the case checks the kind of result and not a fixed tile type. The calls without a result
    // come last, as some of them, such as setBestDis(40) and reset(), write to the player's
    // record.
    const std::string failures = runCases(R"(
var GM = vl.GameManager;
expect('getInstance twice', function () { return GM.getInstance() === GM.getInstance(); }, 'boolean:true');
expect('getInstance class', function () { return GM.getInstance() instanceof vl.GameManager; }, 'boolean:true');
expect('record twice', function () { return GM.getUserInfo() === GM.getUserInfo(); }, 'boolean:true');
expect('refreshMoney is the record', function () { return GM.refreshMoney() === GM.getUserInfo(); }, 'boolean:true');
expect('record class', function () { return GM.getUserInfo() instanceof vl.GameInfo; }, 'boolean:true');
// Yes/no queries of the integer kind give 0 or 1; three give booleans.
[['is_first', 'number:0'], ['can_push', 'number:1'], ['is_die_hint', 'number:0'], ['is_add_role_hint_again', 'number:0'],
 ['need_guide', 'number:1'], ['is_unlock_all', 'number:0'], ['time_per_life', 'number:600'],
 ['check_rate', 'boolean:false'], ['rate_us', 'boolean:false'], ['can_show_ad', 'boolean:true'],
 ['get_cur_tile_type', 'number:' + GM.get_cur_tile_type()]
].forEach(function (c) { expect(c[0], function () { return GM[c[0]](); }, c[1]); });
expect('getDoubleCoin', function () { return GM.getUserInfo().getDoubleCoin(); }, 'boolean:false');
// Methods without a result give undefined.
[function () { return GM.set_first_false(); }, function () { return GM.start_guide(); },
 function () { return GM.stop_guide(); }, function () { return GM.clear(); }, function () { return GM.mailme(); },
 function () { return GM.set_daily_state(2); }, function () { return GM.getUserInfo().setBestDis(40); },
 function () { return GM.getUserInfo().reset(); }, function () { return GM.save_add_money_info({}); },
 function () { return GM.load_add_money_info('anything'); }
].forEach(function (fn, i) { expect('no result ' + i, fn, 'undefined:undefined'); });
)");
    EXPECT_EQ(failures, "");
}

TEST_F(VlScriptTest, TheDefaultArgumentAndTheRenamedMethod) {
    // The clock source set by the fixture reads this member at each call, so the new time counts
    // at once. Moving it away from the time of SetUp() matters: a stamp stored during start-up
    // could otherwise equal get_time() and let the "left out" case pass without the call doing
    // anything.
    systemSeconds = kNoon + 77;
    // set_can_push(0) comes before the call without an argument, so that the 1 read back must come
    // from the default. The two reports of dragon 1 are counted under index 0, giving 2. The NaN
    // case also produces the log line that is looked for at the end of this test.
    const std::string failures = runCases(R"(
var GM = vl.GameManager;
expect('left out', function () { GM.set_last_get_life(); return GM.get_last_get_life() === GM.get_time(); }, 'boolean:true');
expect('given', function () { GM.set_last_get_life(1234); return GM.get_last_get_life(); }, 'number:1234');
expect('set_can_push()', function () { GM.set_can_push(0); GM.set_can_push(); return GM.can_push(); }, 'number:1');
expect('dragon_count', function () { GM.report_ko_dragon(1); GM.report_ko_dragon(1); return GM.dragon_count(0); }, 'number:2');
expect('no getDragonCount', function () { return typeof GM.getDragonCount; }, 'string:undefined');
expect('dragon_count NaN', function () { return GM.dragon_count(NaN); }, 'threw:Error processing arguments');
)");
    EXPECT_EQ(failures, "");
    // Script and native code share one static value: 1234 is from the "given" case, and no later
    // case sets it again.
    EXPECT_EQ(GameManager::get_last_get_life(), 1234);
    // The renamed method's errors name the native method.
    EXPECT_TRUE(logged("Function: js_vorlap_GameManager_getDragonCount"));
}

TEST_F(VlScriptTest, VlAndItsClassesCannotBeReplacedOrTheirMethodsDeleted) {
    // The descriptor string lists enumerable, writable and configurable in that order, so
    // "true,false,true" means the class is listed but cannot be assigned. Outside strict mode such
    // an assignment is ignored without an error, hence the check that the type is still
    // 'function'; in strict mode the same line throws. The methods are not configurable, which is
    // why delete answers false and leaves them in place.
    const std::string failures = runCases(R"(
function descriptor(object, name) {
    var d = Object.getOwnPropertyDescriptor(object, name);
    return [d.enumerable, d.writable, d.configurable].join(',');
}
expect('vl is a plain object', function () { return Object.getPrototypeOf(vl) === Object.prototype; }, 'boolean:true');
expect('GameInfo property', function () { return descriptor(vl, 'GameInfo'); }, 'string:true,false,true');
expect('GameManager property', function () { return descriptor(vl, 'GameManager'); }, 'string:true,false,true');
expect('replace GameManager', function () { vl.GameManager = 5; return typeof vl.GameManager; }, 'string:function');
expect('replace strictly', function () { 'use strict'; vl.GameManager = 5; }, 'threw:"GameManager" is read-only');
expect('delete a static', function () { return delete vl.GameManager.is_first; }, 'boolean:false');
expect('still there', function () { return typeof vl.GameManager.is_first; }, 'string:function');
expect('delete a method', function () { return delete vl.GameInfo.prototype.save; }, 'boolean:false');
expect('static attributes', function () { var d = Object.getOwnPropertyDescriptor(vl.GameManager, 'gid_at');
                                          return d.enumerable + ',' + d.configurable; }, 'string:true,false');
)");
    EXPECT_EQ(failures, "");
}

// Follows a record made by a script through its life: created, kept over frames and a collection,
// written to a path of the script's choice, and read into a second record.
TEST_F(VlScriptTest, AScriptsOwnRecordLivesWithItsScriptObjectAndIsSavedWhereTheScriptSays) {
    const std::string path = writable.at("backup/mine.dat");
    package.add("js_c/own.js", "var own = new vl.GameInfo(); own.reset(); own.setTotalCoin(4321); own.setBestScore(99);");
    ASSERT_TRUE(packAndRun("js_c/own.js")) << ::testing::PrintToString(logLines());
    // Frames end and the collector runs: the record is still there behind its script object.
    endFrame();
    // `own` is a global, so its script object stays reachable and the collector must spare both it
    // and the native record behind it. The coin count read afterwards fails if either has gone.
    host->collectGarbage();
    frames(2);
    EXPECT_EQ(eval("own.getTotalCoin()"), "4321");
    EXPECT_EQ(eval("own === own"), "true");
    std::filesystem::create_directories(writable.at("backup"));
    EXPECT_EQ(eval("own.save('" + path + "')"), "undefined");
    ASSERT_TRUE(std::filesystem::exists(path));
    // Fixes the length of the whole file, so a change to the saved layout that makes it longer or
    // shorter shows up here, even when save() and load() still agree with each other.
    EXPECT_EQ(std::filesystem::file_size(path), 2312u);
    // Both statements go through one eval(), whose result is the value of the last expression. The
    // path is pasted between single quotes, so it must contain no quote or backslash.
    EXPECT_EQ(eval("var other = new vl.GameInfo(); other.load('" + path + "'); other.getTotalCoin() + ',' + "
                   "other.getBestScore()"),
              "4321,99");
    endFrame();
    EXPECT_EQ(eval("other.getBestScore()"), "99");
}

// Builds the game-state manager again, as a restart does: it reads the save file.
void restartGame() {
    // The constructor takes a reference of its own besides the one from new, so two releases are
    // needed to let the object go. Dropping it loses nothing, as the state it has read is static.
    auto* manager = new GameManager();
    manager->release();
    manager->release();
}

// Sets up a player whose state differs from the defaults, lets a script's record fail to load, and
// then checks that the player's side is untouched both in memory and after another restart.
TEST_F(VlScriptTest, AScriptsFailedLoadChangesOnlyItsOwnRecord) {
    // The player's save: 5,555 coins and the music off.
    GameManager::getUserInfo()->setTotalCoin(5555);
    GameManager::set_music_enable(0);
    restartGame();
    auto* audio = engine::AudioEngine::sharedEngine();
    // This is the state that the failed load must leave alone. It is an ASSERT because the same
    // check further down would mean nothing if the music were not off to begin with.
    ASSERT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    // Takes a copy before the script runs, so a load that redirected the game's save path to its
    // own argument would show as a difference.
    const std::string saved = GameManager::mSavedFileName;

    package.add("js_c/lost.js", "var lost = new vl.GameInfo(); lost.setTotalCoin(1);"
                                "lost.load('/no/such/dir/x.dat');"
                                "var after = [lost.getTotalCoin(), vl.GameManager.is_first()];"
                                "vl.GameManager.set_first_false();");
    // The script sets 1 coin before loading, so the 1000 found afterwards comes from the failed
    // load resetting the record and not from the value before it. is_first() is read into `after`
    // ahead of set_first_false(), which would otherwise hide a first-run flag raised by the load.
    ASSERT_TRUE(packAndRun("js_c/lost.js")) << ::testing::PrintToString(logLines());
    // The script's record holds the reset values; the game's record, the first-run flag and the
    // volumes are as they were, and the save written next still holds the player's coins.
    EXPECT_EQ(eval("after.join()"), "1000,0");
    EXPECT_EQ(eval("vl.GameManager.getUserInfo().getTotalCoin()"), "5555");
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(GameManager::mSavedFileName, saved);
    // Rebuilding the manager reads the save file again, so the coins checked next are those on
    // disk and not just the ones left in memory.
    restartGame();
    EXPECT_EQ(GameManager::getUserInfo()->getTotalCoin(), 5555);
    EXPECT_FALSE(GameManager::is_first());
}

// Covers two ways of reading one map file. The map from create() has layer nodes that
// resetTileMap() rewrites, and gives null for descriptions. The one from create2() has no nodes
// and keeps the file's numbers: its floor still holds 2 at (0, 0), where the built floor holds 0.
TEST_F(VlScriptTest, AScriptBuildsTheFloorOfAMapAndReadsItsLayerDescriptions) {
    using tiletest::csvData;
    using tiletest::layerXml;
    // Gives the data of a 4 by 3 layer with one number in all 12 cells. The round brackets matter:
    // with braces the vector would hold just the two values 12 and gid.
    const auto filled = [](uint32_t gid) { return csvData(std::vector<uint32_t>(4 * 3, gid)); };
    package.add("res/floor.tmx", tiletest::mapXml(4, 3,
                                                  tiletest::tileSetXml(1, "floor", "floor.png", 64, 32) +
                                                      layerXml("floor", 4, 3, filled(2)) +
                                                      layerXml("floor2", 4, 3, filled(0)) +
                                                      layerXml("second", 4, 3, filled(3)) +
                                                      layerXml("marks", 4, 3, csvData({0, 0, 0, 0, 0, 2147483651u, 0, 0,
                                                                                       0, 0, 0, 7}))));
    // The tile type is static as well, so it is fixed before resetTileMap() runs and cannot be a
    // value left by another test.
    GameManager::m_cur_tile_type = 0;
    // Each digit of '0123' is the number of filled rows in its column, counted from the bottom.
    // Cells are written floor/floor2/second from the top row down: digit 2 gives '0/0/0 2/1/0
    // 6/0/0', an empty row, the surface with a 1 on floor2, then the row beneath it. The file
    // starts with 2 and 3 throughout floor and second, so the zeros also prove that old tiles are
    // cleared. In marks, 2147483651 is 3 with the top bit set; read as a signed 32-bit number it
    // would come out as -2147483645.
    const std::string failures = runCases(R"(
var GM = vl.GameManager;
var map = engine.TileMap.create('res/floor.tmx');
GM.resetTileMap(map, 0, 4, '0123');
var floor = map.getLayer('floor'), top = map.getLayer('floor2'), second = map.getLayer('second');
function column(c) {
    var cells = [];
    for (var r = 0; r < 3; ++r) cells.push([floor.getTileGIDAt(c, r), top.getTileGIDAt(c, r), second.getTileGIDAt(c, r)].join('/'));
    return cells.join(' ');
}
[[0, '0/0/0 0/0/0 0/0/0'], [1, '0/0/0 0/0/0 2/1/0'], [2, '0/0/0 2/1/0 6/0/0'], [3, '2/1/0 5/0/0 6/0/0']
].forEach(function (c) { expect('column ' + c[0], function () { return column(c[0]); }, 'string:' + c[1]); });

// The same map read without layer nodes serves its descriptions as the file holds them.
var described = engine.TileMap.create2('res/floor.tmx');
expect('no layer nodes', function () { return described.getChildrenCount(); }, 'number:0');
var marks = described.getTiles2('marks');
expect('description class', function () { return marks instanceof engine.TileLayerInfo; }, 'boolean:true');
expect('same object', function () { return described.getTiles2('marks') === marks; }, 'boolean:true');
expect('top bit set', function () { return GM.gid_at(marks, 1, 1); }, 'number:2147483651');
expect('last cell', function () { return GM.gid_at(marks, 3, 2); }, 'number:7');
expect('outside', function () { return GM.gid_at(marks, 4, 0); }, 'number:0');
expect('as read', function () { return GM.gid_at(described.getTiles2('floor'), 0, 0); }, 'number:2');
expect('no such layer', function () { return described.getTiles2('sky'); }, 'null:null');
expect('drawn map keeps none', function () { return map.getTiles2('floor'); }, 'null:null');
expect('missing file', function () { return engine.TileMap.create2('res/none.tmx'); }, 'null:null');
expect('create2 count', function () { return engine.TileMap.create2(); }, 'threw:wrong number of arguments: 0, was expecting 1');
expect('create2 count 2', function () { return engine.TileMap.create2('a', 'b'); },
       'threw:wrong number of arguments: 2, was expecting 1');
expect('getTiles2 count', function () { return described.getTiles2(); }, 'threw:wrong number of arguments: 0, was expecting 1');
expect('getTiles2 on a plain object', function () { return engine.TileMap.prototype.getTiles2.call({}); },
       'threw:Invalid Native Object');
expect('getTiles2 of a number', function () { return described.getTiles2(5); }, 'null:null');
)");
    EXPECT_EQ(failures, "");
}

} // namespace
