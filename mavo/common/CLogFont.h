#pragma once
// Turns a font of the user interface into a font handle whose text runs at
// an angle, for printing rotated text into a picture control. The caller
// selects the handle into its device context, prints, and selects the old
// font back before it changes the font or the rotation or drops the object.
#include <QString>

class QFont;

#include <optional>

// The font object of the user interface, as controls describe their font.
struct StdFont {
    QString Name;
    double Size = 0.0; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    qint16 Weight = 400;
    qint16 Charset = 0;

    bool operator==(const StdFont&) const = default;
};

// The font object of a control's font (Cyrillic character set).
StdFont StdFontOf(const QFont& font);

class CLogFont {
public:
    CLogFont() = default;
    ~CLogFont();
    CLogFont(const CLogFont&) = delete;
    CLogFont& operator=(const CLogFont&) = delete;

    // Replaces the font copy (std::nullopt: none) and remakes the handle.
    void LogFont(const std::optional<StdFont>& NewFont);
    std::optional<StdFont> LogFont() const { return m_font; }

    // Degrees, counter-clockwise; remakes the handle when the angle changes.
    void Rotation(float NewVal);
    float Rotation() const { return m_rotation; }

    // The font handle; 0 without a font or when no font could be made.
    qint32 Handle() const { return m_handle; }

private:
    qint32 RotatedFontCreate() const;
    void HandleDelete();

    std::optional<StdFont> m_font;
    float m_rotation = 0.0f;
    qint32 m_handle = 0;
};
