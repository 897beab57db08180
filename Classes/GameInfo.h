#pragma once

#include "Classes/PlayerBlock.h"
#include "engine/base/Ref.h"

#include <string>

namespace vorlap {

// A player record: the player block and nothing else. The game-state manager owns the record of
// the running game; scripts may make records of their own and load or save them by path. The
// setters only store (some report a rise to the platform first); nothing here writes the file
// except `save`.
class GameInfo : public engine::Ref {
public:
    // Save file version this code writes.
    static constexpr int32_t kVersion = 0x102;
    // The previous version, read with its share fields set to their reset values.
    static constexpr int32_t kVersionWithoutShares = 0x101;
    // Length of a save file without a device id: version, block and the five tail fields.
    static constexpr int64_t kPlainFileLength = 4 + 2288 + 20;
    // Longest device id the file may carry, in bytes.
    static constexpr int32_t kMaxDeviceIdLength = 127;

    // The block starts zeroed; `reset` or `load` gives it its values.
    GameInfo();
    ~GameInfo() override;

    // The whole block to zero, then the reset values (1 role, 1,000 coins, 6 lives, 20 gems, level
    // data -3, daily index -1, word letter index -2, music and sound on, 5 revives).
    void reset();
    // Writes the save file at `path` whole: the version, this block, the manager's device id when
    // one is set, and the manager's tail. Nothing is written while the first-run flag is set; a
    // failure leaves the old file and reports nothing.
    void save(const std::string& path);
    // Fills the record from the save file at `path`, makes it the game's record and saves that,
    // then applies the music and sound switches as volumes. A file that cannot be opened leaves
    // this record at its reset values and changes nothing else: not the game's record, not the
    // file, not the first-run flag, not the volumes.
    void load(const std::string& path);

    int getTotalRole() const { return m_block.TotalRole; }
    int getTotalCoin() const { return m_block.TotalCoin; }
    int getTotalLife() const { return m_block.TotalLife; }
    int getTotalGem() const { return m_block.TotalGem; }
    int getBestScore() const { return m_block.BestScore; }
    int getBestDis() const { return m_block.BestDis; }

    void setTotalRole(int value) { m_block.TotalRole = value; }
    void setTotalLife(int value) { m_block.TotalLife = value; }
    void setBestDis(int value) { m_block.BestDis = value; }
    // Stores the coins; a rise is first reported to the platform as score category 4.
    void setTotalCoin(int value);
    // Stores the gems; a rise is first reported as score category 5.
    void setTotalGem(int value);
    // Stores the best score; a rise is first reported as category 2, then category 3.
    void setBestScore(int value);

    // Mission index 0 to 2; any other index gives 0.
    int getMissionIndex(int index) const;
    // Stores mission index 0 to 2; any other index is ignored.
    void setMissionIndex(int index, int value);
    // Level value 0 to 14; any other index gives -3 (locked).
    int getLevelData(int index) const;
    // Stores level value 0 to 14 (others ignored); for levels 0 to 6 the manager then checks
    // whether its own record has everything unlocked.
    void setLevelData(int index, int value);

    bool getDoubleCoin() const { return m_block.DoubleCoin != 0; }
    void setDoubleCoin(bool value) { m_block.DoubleCoin = value ? 1 : 0; }

    // The player block, for the game-state manager and the save file.
    PlayerBlock& block() { return m_block; }
    const PlayerBlock& block() const { return m_block; }
    // Takes the other record's block (copying a record copies its block).
    void copyBlockFrom(const GameInfo& other) { m_block = other.m_block; }

private:
    friend class GameManager;
    // The manager's own load at its construction: as `load`, except that a file that cannot be
    // opened is the first run (the flag is set, the reset record is the game's, full volume).
    void loadAtStartUp(const std::string& path);
    // Makes this record the game's record, saves it and applies its switches as volumes.
    void adopt();
    // Reads the file into the block and the manager's device id and tail; false when the file
    // cannot be opened.
    bool readFile(const std::string& path);

    PlayerBlock m_block{};
};

} // namespace vorlap
