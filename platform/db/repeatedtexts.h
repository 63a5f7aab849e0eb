#pragma once

#include <QtCore/QString>
#include <array>
#include <cstring>
#include <memory>

// Not for use outside platform/db.
namespace vantrel::db::detail {

// The texts of one column, each made once where the column repeats it (a category, a kind
// of document, a ledger's code in a statement) and shared by the rows that hold it: making
// a text is an allocation, the most a row costs. A column whose texts seldom repeat (the
// names of a master list) stops looking after its first rows.
class RepeatedTexts
{
public:
    QString text(const char *bytes, int length)
    {
        if (!m_looking || length > MaxLength)
            return QString::fromUtf8(bytes, length);
        // A small result makes its texts as they come: looking costs more than it saves there.
        if (!m_slots) {
            if (++m_before <= SmallResult)
                return QString::fromUtf8(bytes, length);
            m_slots = std::make_unique<std::array<Slot, SlotCount>>();
        }
        Slot &slot = (*m_slots)[slotOf(bytes, length)];
        if (slot.length == length && std::memcmp(slot.bytes.data(), bytes, size_t(length)) == 0) {
            ++m_repeated;
            return slot.text;
        }
        if (++m_made == Trial && m_repeated < Trial) {
            m_looking = false;
            m_slots.reset();
            return QString::fromUtf8(bytes, length);
        }
        std::memcpy(slot.bytes.data(), bytes, size_t(length));
        slot.length = length;
        slot.text = QString::fromUtf8(bytes, length);
        return slot.text;
    }

private:
    static constexpr int MaxLength = 40;
    static constexpr int SmallResult = 32;
    static constexpr size_t SlotCount = 64;
    // Texts made before a column that repeats fewer than as many is left alone.
    static constexpr int Trial = 128;

    static size_t slotOf(const char *bytes, int length)
    {
        quint32 hash = 2166136261u;
        for (int i = 0; i < length; ++i)
            hash = (hash ^ uchar(bytes[i])) * 16777619u;
        return hash % SlotCount;
    }

    struct Slot
    {
        std::array<char, MaxLength> bytes {};
        int length = -1;
        QString text;
    };
    std::unique_ptr<std::array<Slot, SlotCount>> m_slots;
    int m_before = 0;
    int m_made = 0;
    int m_repeated = 0;
    bool m_looking = true;
};

} // namespace vantrel::db::detail
