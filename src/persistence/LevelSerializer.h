#pragma once
// The snapshot of a level left unfinished: the storage and the current ship with their pieces,
// written when the player leaves the level or the game quits, so that the next start of the
// same level kind continues from there. One file for the arcade, one per logic pack
// ("save_level_arcade.dat", "save_level_logic_<pack>.dat" in the data folder); tutorials are
// never saved. The records below are the file's payload, field for field, inside the save
// envelope (SaveEnvelope.h); a file that does not decode is kept aside and its backup tried.
// Which file is meant follows the run's current level record: the static accessors that pick
// it are facades of the run state, defined with it (run/RecordFacades.cpp).
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "playfield/Records.h"

namespace keel {

class CustomField;

class LevelSerializer {
  public:
    // 3: with its level the snapshot keeps the moves that may be taken back; 2 (still read): the
    // level it was taken on; 1 (still read): the fields only.
    static constexpr uint16_t kFormatVersion = 3;
    static constexpr const char* kArcadeFileName = "save_level_arcade.dat";
    static constexpr const char* kLogicFilePrefix = "save_level_logic_";
    static constexpr const char* kFileSuffix = ".dat";

    // Where the level in play keeps its snapshot; the kinds of level decide (levels/LevelModes
    // binds the source when the game starts).
    struct SnapshotSlot {
        std::string fileName;  // in the data folder
        bool saved = true;     // false: the level is never written (a tutorial)
    };
    using SnapshotSlotSource = std::function<SnapshotSlot()>;

    // What a decoded snapshot may hold; anything beyond is damage, not a snapshot.
    static constexpr uint32_t kMaxFields = 2;
    static constexpr uint32_t kMaxPiecesPerField = 1024;
    static constexpr uint32_t kMaxTextLength = 256;
    static constexpr int32_t kMaxGridSide = 64;
    static constexpr uint32_t kMaxUndoSteps = 256;

    struct Vector3IntSerial {
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 0;

        Vector3IntSerial() = default;
        explicit Vector3IntSerial(const ek::IVec3& v) : x(v.x), y(v.y), z(v.z) {}
        ek::IVec3 Get() const { return {x, y, z}; }
        template <class Archive>
        void serialize(Archive& archive) {
            archive(x, y, z);
        }
        bool operator==(const Vector3IntSerial&) const = default;
    };

    struct Vector4Serial {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float w = 0.0f;

        Vector4Serial() = default;
        explicit Vector4Serial(const ek::Vec4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
        ek::Vec4 Get() const { return {x, y, z, w}; }
        template <class Archive>
        void serialize(Archive& archive) {
            archive(x, y, z, w);
        }
        bool operator==(const Vector4Serial&) const = default;
    };

    // One piece.
    struct CargoInfo {
        std::array<Vector4Serial, 4> m_CurrentStateMatrix{};  // columns 0..3 of its rotation
        std::string m_namePrefab;                             // its cargo template
        Vector3IntSerial m_currentPos;  // its cell relative to its field's minimal point
        int32_t m_iWeight = 0;
        std::string m_szAdditionalSettings;
        uint8_t m_ProtectDirection = 0;
        int32_t m_iPrice = 0;

        static CargoInfo From(const infoOneCargo& record);
        infoOneCargo GetCargoInfo() const;
        template <class Archive>
        void save(Archive& archive) const;
        template <class Archive>
        void load(Archive& archive);
        bool operator==(const CargoInfo&) const = default;
    };

    // One field: the storage (m_ID 0) or the ship (m_ID 1).
    struct FieldInfo {
        int32_t m_ID = kStorageFieldId;
        std::vector<CargoInfo> m_listCargos;
        bool m_isShip = false;
        Vector3IntSerial m_GridSize;
        int32_t m_iMaxCapacity = 0;
        int32_t m_iMaxHeight = 0;
        int32_t m_iPrice = 0;

        OneFieldInfo GetOneFieldInfo() const;
        template <class Archive>
        void save(Archive& archive) const;
        template <class Archive>
        void load(Archive& archive);
        bool operator==(const FieldInfo&) const = default;
    };

    // The level a snapshot was taken on: it is restored onto that level only.
    struct SnapshotOrigin {
        int32_t m_LevelKind = 0;  // CodesOfLevels
        int32_t m_Pack = 0;       // the logic pack; -1 for none
        int32_t m_Level = 0;      // the level of the pack (logic) or the arcade level
        template <class Archive>
        void serialize(Archive& archive) {
            archive(m_LevelKind, m_Pack, m_Level);
        }
        bool operator==(const SnapshotOrigin&) const = default;
    };

    // The fields of the storage and the ship at one moment.
    using Fields = std::vector<FieldInfo>;

    // The whole snapshot: the storage record first, then the ship record, then (from format
    // version 2) the level it was taken on, when known, and with it (from version 3) the moves
    // that may be taken back: the fields before each piece laid in the level, oldest first.
    struct Serial {
        std::vector<FieldInfo> fieldInfo;
        std::optional<SnapshotOrigin> m_Origin;
        std::vector<Fields> m_UndoSteps;

        // The field records as the level managers fill the fields from them.
        std::vector<OneFieldInfo> GetFullStageConfig() const;
        template <class Archive>
        void save(Archive& archive) const;
        template <class Archive>
        void load(Archive& archive);
        bool operator==(const Serial&) const = default;
    };

    // Writes the snapshot of the storage and the current ship, replacing the file (the previous
    // one is kept as a backup). Does nothing in a tutorial. False when nothing was written
    // (tutorial, a missing field, no data folder, a write error; logged).
    static bool Serialize(const CustomField* storage, const CustomField* ship,
                          const std::vector<Fields>& undoSteps = {});
    // The snapshot of the current level kind, or nothing when there is none (no file, an empty
    // file, or a file and backup that cannot be decoded; those are kept aside and logged).
    static std::optional<Serial> UnSerialize();
    // True when the file exists and is not empty.
    static bool IsExist();
    // Deletes the snapshot of the current level kind and its backup; a missing file is fine.
    static bool RemoveLevelSave();
    // The snapshot file of the current level kind; empty while no data folder is set.
    static std::filesystem::path GetDestination();

    // Asked at every read, write and deletion: the level kind may change within a scene.
    static void BindSnapshotSlot(SnapshotSlotSource source);
    // The snapshot of two fields: every resting piece in its field's order, then every piece
    // in flight where it was picked up.
    static Serial MakeSerial(const CustomField& storage, const CustomField& ship);
    // The payload bytes of a snapshot (the newest format version), and back from the bytes of
    // any version (Decode throws when they are not one whole, valid snapshot).
    static std::string Encode(const Serial& serial);
    static Serial Decode(std::string_view payload, uint16_t version = kFormatVersion);
    // The snapshot of the two fields, taken on `origin`, written to `file` (empty: no data
    // folder), and back.
    static bool WriteTo(const std::filesystem::path& file, const CustomField* storage,
                        const CustomField* ship,
                        const std::optional<SnapshotOrigin>& origin = std::nullopt,
                        const std::vector<Fields>& undoSteps = {});
    static std::optional<Serial> ReadFrom(const std::filesystem::path& file);
};

}  // namespace keel
