#pragma once
// The runtime's variant: Empty, Null, Boolean, Double, String, an error value
// (CVErr) or an array of variants with arbitrary bounds, as spreadsheet
// cells and multi-cell reads hand them across.
#include <QString>
#include <memory>
#include <vector>

namespace basic {

class VariantArray;

class Variant {
public:
    enum Type { Empty, Null, Boolean, Double, String, Error, Array };

    Variant() = default;
    Variant(double value) : m_type(Double), m_number(value) {}
    Variant(int value) : m_type(Double), m_number(value) {}
    Variant(bool value) : m_type(Boolean), m_number(value ? 1 : 0) {}
    Variant(const QString& text) : m_type(String), m_text(text) {}
    // UTF-8; without it a literal would silently become a Boolean.
    Variant(const char* text) : m_type(String), m_text(QString::fromUtf8(text)) {}
    Variant(const VariantArray& array);

    static Variant MakeNull();
    // An error value by its CVErr code (2042 is #N/A).
    static Variant MakeError(int code);

    Type type() const { return m_type; }
    bool IsEmpty() const { return m_type == Empty; }
    bool IsNull() const { return m_type == Null; }
    bool IsNumber() const { return m_type == Double; }
    bool IsText() const { return m_type == String; }
    bool IsBoolean() const { return m_type == Boolean; }
    bool IsError() const { return m_type == Error; }
    bool IsArray() const { return m_type == Array; }

    // Empty is 0, a Boolean -1 or 0, a numeric text its number; anything
    // else throws BasicError(13).
    double toDouble() const;
    // Empty is "", numbers as CStr, Booleans "True"/"False"; Null, errors
    // and arrays throw BasicError(13).
    QString toString() const;
    bool toBool() const;
    int ErrorCode() const { return m_type == Error ? int(m_number) : 0; }
    // Throws BasicError(13) when the variant holds no array.
    const VariantArray& array() const;
    VariantArray& array();

    // Same type and same content (no conversions).
    bool operator==(const Variant& other) const;

private:
    Type m_type = Empty;
    double m_number = 0;
    QString m_text;
    std::shared_ptr<VariantArray> m_array;
};

// One or two dimensions, each with its own lower and upper bound.
class VariantArray {
public:
    VariantArray(int lb, int ub);
    VariantArray(int lb1, int ub1, int lb2, int ub2);

    int Dimensions() const { return m_dims; }
    // Throws BasicError(9) for another dimension.
    int LBound(int dim = 1) const;
    int UBound(int dim = 1) const;

    // Throw BasicError(9) outside the bounds or with the wrong number of
    // indexes.
    Variant& operator()(int i);
    const Variant& operator()(int i) const;
    Variant& operator()(int i, int j);
    const Variant& operator()(int i, int j) const;

    bool operator==(const VariantArray& other) const = default;

private:
    size_t Index(int i, int j) const;

    int m_dims;
    int m_lb1, m_ub1, m_lb2 = 0, m_ub2 = 0;
    std::vector<Variant> m_items;
};

} // namespace basic
