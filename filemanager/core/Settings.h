#pragma once
// The settings schema: one variable per stored value below Software\Vandor, named like
// the value and typed by what it means. Every typed value keeps the text the store gave
// it, so a store reads and writes back identically; the value is read from that text
// once, when it arrives. Loading and saving is settings/Settings.h's.

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

// A setting read once from its stored text. Assigning a value writes the canonical text
// for it; setText() takes a stored text as it stands. Either way the value is what the
// text reads as, so what is saved and what is used never differ.
template <class Codec>
class TypedSetting {
public:
    using Value = typename Codec::Value;

    TypedSetting() : value_(Codec::parse(QString())) {}
    TypedSetting(const Value& v) { *this = v; }

    TypedSetting& operator=(const Value& v)
    {
        setText(Codec::text(v));
        return *this;
    }
    // A text is no value: it comes in through setText(), as the store holds it (a "No"
    // would otherwise turn into a true flag as any pointer does).
    TypedSetting(const char*) = delete;
    TypedSetting& operator=(const char*) = delete;
    TypedSetting& operator=(const QString&) = delete;

    void setText(const QString& text)
    {
        text_ = text;
        value_ = Codec::parse(text_);
    }

    const QString& text() const { return text_; }
    const Value& value() const { return value_; }
    operator Value() const { return value_; }

private:
    QString text_;
    Value value_;
};

// The stored texts are read where the settings are loaded (settings/StoredTexts.cpp).
// On for the stored text of on, off for that of off, nothing for any other text.
std::optional<bool> FlagFromText(const QString& text);
QString FlagText(bool on);

// "Yes" is on and "No" is off; any other text (a hand-edited store, an empty value) reads
// as OtherText, the reading each setting has always had.
template <bool OtherText>
struct FlagCodec {
    using Value = bool;
    static bool parse(const QString& text) { return FlagFromText(text).value_or(OtherText); }
    static QString text(bool on) { return FlagText(on); }
};
// On only when stored as "Yes".
using Flag = TypedSetting<FlagCodec<false>>;
// On unless stored as "No".
using FlagUnlessNo = TypedSetting<FlagCodec<true>>;

// A colour as red + 256 * green + 65536 * blue, stored as "r g b".
std::uint32_t ColourFromSetting(const QString& text);
QString ColourText(std::uint32_t colour);
int RedOf(std::uint32_t colour);
int GreenOf(std::uint32_t colour);
int BlueOf(std::uint32_t colour);
struct ColourCodec {
    using Value = std::uint32_t;
    static Value parse(const QString& text) { return ColourFromSetting(text); }
    static QString text(Value v) { return ColourText(v); }
};
using ColourSetting = TypedSetting<ColourCodec>;

// The EntryWidth setting as pixels: a text that is no number gives 90, others are held
// to the 60..300 a column may have.
std::int64_t EntryWidthFromSetting(const QString& text);
struct EntryWidthCodec {
    using Value = std::int64_t;
    static Value parse(const QString& text) { return EntryWidthFromSetting(text); }
    static QString text(Value v) { return QString::number(v); }
};
using EntryWidthSetting = TypedSetting<EntryWidthCodec>;

// The FontSize setting as points: no number (or none above 0) gives 8, others are held to
// the 6..72 in which panel entries stay readable and the grid stays usable.
double FontSizeFromSetting(const QString& text);
struct FontSizeCodec {
    using Value = double;
    static Value parse(const QString& text) { return FontSizeFromSetting(text); }
    static QString text(Value v) { return QString::number(v); }
};
using FontSizeSetting = TypedSetting<FontSizeCodec>;

// The panels' order. A stored name matches only as spelled; any other text is Other,
// which leaves the entries in the order the folder lists them.
enum class SortBy { Other, Name, Extension, Size, Date, Special };
struct SortCodec {
    using Value = SortBy;
    static Value parse(const QString& text);
    static QString text(Value v);
};
using SortSetting = TypedSetting<SortCodec>;

// The stored window position: "Center", "Maximized", "Minimized" or the bounds as
// "left top width height" in twips (any other text is read as numbers, missing ones 0).
struct WindowPlacement {
    enum Kind { Center, Maximized, Minimized, Bounds } kind = Center;
    QRect twips;   // Bounds only: left, top, width, height in twips
};
WindowPlacement ParseWindowPosition(const QString& setting);
struct WindowPositionCodec {
    using Value = WindowPlacement;
    static Value parse(const QString& text) { return ParseWindowPosition(text); }
    static QString text(const Value& v);
};
using WindowPositionSetting = TypedSetting<WindowPositionCodec>;

// Texts whose value is the text: a file pattern, a font family, an alarm's sound or
// message, a background picture ("!" in front: switched off), and program paths.
using TextSetting = QString;
using PathSetting = QString;

// The one table of stored values: section, name, type, the default a missing value is
// filled in with (nullptr: none, or one that depends on the installation) and the value
// Load Defaults resets it to (nullptr: computed). ShowClock, AlarmEnabled and AlarmTime
// are held by the clock and the bell and loaded with them.
#define VANDOR_SETTINGS(X)                                                   \
    X(General, Path, PathSetting, nullptr, nullptr)                          \
    X(General, ShowFileDateTime, Flag, "Yes", "Yes")                         \
    X(General, ShowHiddenFiles, Flag, "No", "No")                            \
    X(General, SlideMenu, FlagUnlessNo, "Yes", "Yes")                        \
    X(General, InsMovesDown, Flag, "Yes", "Yes")                             \
    X(General, MenuAnimation, Flag, "Yes", "Yes")                            \
    X(General, GraphicViewerAnimation, Flag, "Yes", "Yes")                   \
    X(General, QuickPicturePreview, Flag, "Yes", "Yes")                      \
    X(General, ShowUnderCursor, Flag, "Yes", "Yes")                          \
    X(General, ShowTipsAtStartUp, Flag, "Yes", "Yes")                        \
    X(General, SingleClick, Flag, "Yes", "Yes")                              \
    X(General, ItemGradientFill, FlagUnlessNo, "Yes", "Yes")                 \
    X(General, ShowRefresh, Flag, "Yes", "Yes")                              \
    X(General, WindowPosition, WindowPositionSetting, nullptr, "Center")     \
    X(General, Pattern, TextSetting, "*.*", "*.*")                           \
    X(General, Sort, SortSetting, "Special", "Special")                      \
    X(General, ReverseSort, Flag, "No", "No")                                \
    X(General, PlaySound, FlagUnlessNo, "Yes", "Yes")                        \
    X(General, ClearReadOnly, Flag, "Yes", "Yes")                            \
    X(General, EntryWidth, EntryWidthSetting, "90", "90")                    \
    X(General, ShowInfo, Flag, "Yes", "Yes")                                 \
    X(General, GradientFillPanels, Flag, "Yes", "Yes")                       \
    X(General, Font, TextSetting, nullptr, nullptr)                          \
    X(General, FontItalic, Flag, "No", "No")                                 \
    X(General, FontSize, FontSizeSetting, "8", "8")                          \
    X(General, SelectFolders, Flag, "No", "No")                              \
    /* On: F8 and Delete move to the desktop's Trash */                      \
    X(General, DeleteToTrash, Flag, "No", "No")                              \
    X(Paths, MediaPlayer, PathSetting, nullptr, nullptr)                     \
    X(Paths, GraphicEditor, PathSetting, nullptr, nullptr)                   \
    X(Paths, TextEditor, PathSetting, nullptr, nullptr)                      \
    X(Paths, BackGroundPicture, TextSetting, nullptr, "")                    \
    X(Paths, UseTextEditor, Flag, "Yes", "Yes")                              \
    X(Alarms, ShowSeconds, Flag, "Yes", "Yes")                               \
    X(Alarms, AlarmSound, TextSetting, nullptr, "SystemStart")               \
    X(Alarms, AlarmMsg, TextSetting, nullptr, "It's alarm time!")            \
    X(Colors, TitleBar, ColourSetting, "0 255 255", "0 255 255")             \
    X(Colors, Cursor, ColourSetting, "0 255 255", "0 255 0")                 \
    X(Colors, Panels, ColourSetting, "255 255 255", "255 255 255")           \
    X(Colors, UsedSpace, ColourSetting, "255 0 0", "255 0 255")              \
    X(Colors, FreeSpace, ColourSetting, "255 150 0", "0 0 255")              \
    X(Colors, Filename, ColourSetting, "0 0 0", "0 0 0")                     \
    X(Colors, SelectedFilename, ColourSetting, "0 0 255", "0 0 255")

struct Settings {
#define VANDOR_SETTING_MEMBER(section, name, type, fillIn, reset) type name;
    VANDOR_SETTINGS(VANDOR_SETTING_MEMBER)
#undef VANDOR_SETTING_MEMBER
};

// A value's stored text, and a stored text taken as it stands.
inline const QString& StoredText(const QString& s) { return s; }
template <class C>
const QString& StoredText(const TypedSetting<C>& s) { return s.text(); }
inline void SetStoredText(QString& s, const QString& text) { s = text; }
template <class C>
void SetStoredText(TypedSetting<C>& s, const QString& text) { s.setText(text); }

inline const QString kVandorKey = QStringLiteral("Software\\Vandor");
