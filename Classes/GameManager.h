#pragma once

#include "Classes/GameInfo.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class TileLayer;
class TileLayerInfo;
class TileMap;
} // namespace engine

namespace vorlap {

class SaveFileReader;
class SaveFileWriter;

// The game host's state service for the scripts. All its state is static: the singleton carries
// no data of its own, so every GameManager object works on the same state. Everything runs on the
// render thread; the platform's answers are brought there first (RenderThreadCalls).
//
// "Saves" below means: the manager's record is written to the save file at once (nothing is
// written while the first-run flag is set).
//
// The operations are defined by concern: record and save file (GameManager.cpp), clock and lives
// (GameManagerLives.cpp), user defaults (GameManagerUserDefaults.cpp), record values
// (GameManagerRecordValues.cpp), services (GameManagerServices.cpp), daily reward and money
// (GameManagerRewards.cpp), shares and continues (GameManagerShares.cpp), adverts
// (GameManagerAdverts.cpp) and script callbacks (GameManagerCallbacks.cpp).
class GameManager : public engine::Ref {
public:
    // Every construction reads the save file and the user defaults again, draws a new floor tile
    // style and sends "GAME_START"; the object holds one reference to itself.
    GameManager();
    ~GameManager() override;

    // The singleton, built by the first call and kept until the program ends.
    static GameManager* getInstance();
    // Does nothing; start-up calls it after the boot script ran.
    static void check_new_version();

    // ---- Record and save file ----

    // The record of the running game.
    static GameInfo* getUserInfo();
    // Makes `record` the game's record (copying its block when it is another one), then saves
    // `record` under the save file's path.
    static void saveUserInfo(GameInfo* record);
    // The first-run flag: no save file was found.
    static bool is_first();
    // Clears the first-run flag and saves; the first save file of a run appears here.
    static void set_first_false();
    // Bit 1 of the record's flags, as 0 or 1.
    static int is_unlock_all();
    // Levels 0 to 6 that are locked become 0, everything is marked unlocked; saves.
    static void set_got_unlock_all();
    // When levels 0 to 6 of the game's record are all unlocked: set_got_unlock_all (so it saves
    // each time it finds them so).
    static void check_unlock_all();
    // Appends the five tail fields (main and single version, pending coins, gems, lives).
    static void save_add_money_info(SaveFileWriter& file);
    // Reads the five tail fields at the reader's position; one the file lacks keeps its value.
    static void load_add_money_info(SaveFileReader& file);

    // ---- Record values ----

    // Achievement 0 to 255; others give 0.
    static int get_achivement_state(int index);
    // Stores achievement 0 to 255 and saves; other indices do nothing.
    static void set_achivement_state(int index, int value);
    static int get_daily_state();
    static int get_daily_today_index();
    static int get_daily_index();
    static int get_daily_data();
    static int get_word_day_index();
    static int get_word_index();
    static int get_word_letter_index();
    // Each stores its field and saves.
    static void set_daily_state(int value);
    static void set_daily_today_index(int value);
    static void set_daily_index(int value);
    static void set_word_day_index(int value);
    static void set_word_index(int value);
    static void set_word_letter_index(int value);
    // Below 0 sets 0; otherwise only a greater value is kept. Saves in every case.
    static void set_daily_data(int value);
    // Game value 0 to 12; others give 0.
    static int get_game_data(int index);
    // Raises game value 0 to 12 to `value` and saves; a value not greater, or another index,
    // does nothing.
    static void set_game_data(int index, int value);
    // Store the switch and save; the volume follows at the next load.
    static void set_music_enable(int value);
    static void set_sound_enable(int value);
    // Kills of dragon kind index+1, index 0 to 4; others give 0.
    static int getDragonCount(int index);
    // Highest dragon kind ever reported.
    static int dragon_killed_max();
    // Last reported dragon kind (4 while the guide runs).
    static int dragon_killed_cur();
    // Records a kill of `kind` (1 to 5 are counted), draws a new floor tile style; saves.
    static void report_ko_dragon(int kind);
    static void start_guide();
    static void stop_guide();
    // Saves when `score` beats the best score; stores and reports nothing itself.
    static void report_score(int score);

    // ---- Game clock and lives ----

    // The game clock in seconds (system time + 28,800), as a 32-bit value.
    static int get_time();
    // Seconds to gain one life: 600.
    static int time_per_life();
    static int get_last_get_life();
    // Stores `t`, or the game clock when `t` is -1; does not save.
    static void set_last_get_life(int t);
    // Schedules the platform's lives-full notification (type 1) when fewer than five lives are
    // left and they are not back yet.
    static void notify_life_full();
    // Seconds until five lives, never below 0.
    static int notify_life_full2();

    // ---- Flags in user defaults ----

    static bool can_push();
    static void set_can_push(int value);
    static bool is_die_hint();
    static void set_die_hint_true();
    static bool is_add_role_hint_again();
    static void set_add_role_hint_again_true();
    // True while guide runs are left; each call uses one up (not below 0) and writes the count.
    static bool need_guide();
    // Advances the store-visit counter (0 to 8, then round to 0); always false.
    static bool check_rate();
    // False; does nothing.
    static bool rate_us();

    // ---- Callbacks, platform and services ----

    // Keeps the resume callback (no reference is taken on `target`).
    static void setResume(engine::Ref* target, const std::string& name);
    // Calls the resume callback at once, when one is kept and the scripts are JavaScript.
    static void onResume();
    // Analytics event; an empty value is sent as "-".
    static void log_event(const char* name, const char* value);
    // Loads the image into the texture cache on the engine's loading thread.
    static void load_image_async(const char* path);
    // Shares the invitation text with a screenshot.
    static void wechat();
    // Shares the best score with a screenshot.
    static void wechat2();
    static void end_game();
    static void more_game();
    // These four do nothing.
    static void open_sns();
    static void game_rank();
    static void mailme();
    static void mailme2();
    static int can_show_icon();
    static int is_zh();
    static int is_ios();
    // Pieces of `text` between separators, without the empty pieces that a leading or a repeated
    // separator gives; a separator at the very end adds one empty piece.
    static std::vector<std::string> split(const std::string& text, char separator);

    // ---- Rewards, continues and adverts ----

    // Moves the pending counts into the record and saves when any is not 0; the record.
    static GameInfo* refreshMoney();
    // Whether a daily reward is due now; sets the streak day (asking again the same day does not
    // advance it again). Does not save.
    static bool has_daily_reward();
    static int get_daily_continous();
    // Claims today's reward: the streak day's reward goes to the pending counts, and one save
    // writes the claim times together with it.
    static void clear_today_reward();
    // Sharing is possible and no share for gems paid today.
    static bool can_get_share_gem();
    static void share_get_gem(engine::Ref* target, const std::string& name);
    static void share_continue(engine::Ref* target, const std::string& name);
    // Refills the share revives on a new game-clock day; saves the refill.
    static void check_share_free_continue();
    // Share revives left today; 0 when sharing is impossible.
    static int get_left_share_revive_time();
    static void watch_ad_continue(engine::Ref* target, const std::string& name);
    static void watch_ad_continue_life(engine::Ref* target, const std::string& name);
    static void watch_ad_continue_coin(engine::Ref* target, const std::string& name);
    static void watch_ad_continue2(engine::Ref* target, const std::string& name);
    // A share succeeded (the platform's share_back).
    static void onWechatResp();
    static void share_get_gem_back();
    // A continue is granted (a share to continue, or the platform's free_continue_back). A share
    // uses one of the day's revives and saves.
    static void free_continue_back();
    // The delayed steps: call the requesting script back.
    static void share_get_gem_back2();
    static void free_continue_back2();
    // Sets the pending money to 1,500 coins and 1 gem and calls `ok` at once; no advert shown.
    static void show_ad2(engine::Ref* target, const std::string& ok, const std::string& fail);
    // Interstitial advert, except on the first call of a run.
    static void show_ad();
    static bool can_show_ad();
    static void show_ad_by_index(int index);
    static void hide_ad_by_index(int index);
    // Forgets the share-for-gems target.
    static void clear();

    // ---- Tile floor (GameManagerTileFloor.cpp) ----

    // Rebuilds columns first to first + count - 1 of the map's floor from the height digits (the
    // character at each column's own index), in the current tile style. Columns outside the map
    // or beyond the text, and cells outside a layer, are left alone; a missing layer is skipped.
    static void resetTileMap(engine::TileMap* map, int first, int count, const std::string& heights);
    // Sets the layer's cell at column x, row y (row 0 at the top) to gid; outside the layer it
    // does nothing.
    static void setFloorTile(engine::TileLayer* layer, int gid, int x, int y);
    // The description's gid at column x, row y; 0 outside the layer.
    static unsigned int gid_at(engine::TileLayerInfo* info, int x, int y);
    // The floor tile style, m_cur_tile_type.
    static int get_cur_tile_type();

    // ---- Static state ----

    // Record and save file.
    static GameInfo mGameInfo;
    static std::string mSavedFileName;
    static char m_udid[128];         // device id, NUL-terminated; only a read file sets it
    static int32_t m_main_version;   // carried from the file into the next file
    static int32_t m_single_version; // likewise
    static int32_t m_add_coin;       // pending coins
    static int32_t m_add_gem;        // pending gems
    static int32_t m_add_life;       // pending lives
    static bool m_first_in_game;     // first-run flag: no save file was found

    // Resume callback (target held without a reference).
    static engine::Ref* mGameLayer;
    static std::string mResumeFunc;

    // Mirrors of user defaults.
    static bool m_can_push;
    static int32_t m_guide_times;
    static bool m_die_hint_already;
    static bool m_hint_add_role_again;

    static int32_t m_kill_dragon_cur; // last reported dragon kind
    static int32_t m_cur_tile_type;   // floor tile style 0 to 4 (4 drawn like 3)

    // Share and advert requests (targets held without a reference).
    static engine::Ref* mTarget;
    static std::string mSuccessFunc;
    static std::string mFailFunc;
    static engine::Ref* mFreeContinueTarget;
    static std::string mFreeContinueFunc;
    static bool m_is_shared_get_gem;
    static bool m_is_shared_free_continue;
    static bool m_is_watchad_free_continue;
    static int32_t m_watch_ad_reward_type; // 0 nothing, 1 a life, 2 300 coins, 3 3 gems
    static bool m_first_show_ad;

private:
    // Reads the four user-default mirrors.
    static void readUserDefaults();
    // Writes the game's record to the save file.
    static void saveGameRecord();
    // Draws m_cur_tile_type from lrand48.
    static void drawTileStyle();
    // Calls `name` on `target`'s script object when a target is set and the scripts are
    // JavaScript.
    static void callScript(engine::Ref* target, const std::string& name);
    // Runs `step` on the singleton after 0.5 s on the always-running node; never when there is
    // no such node.
    static void runDelayed(void (*step)());
};

} // namespace vorlap
