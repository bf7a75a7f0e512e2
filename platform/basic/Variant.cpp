#include "platform/basic/Variant.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/Convert.h"

namespace basic {

Variant::Variant(const VariantArray& array) : m_type(Array), m_array(std::make_shared<VariantArray>(array)) {}

Variant Variant::MakeNull()
{
    Variant v;
    v.m_type = Null;
    return v;
}

Variant Variant::MakeError(int code)
{
    Variant v;
    v.m_type = Error;
    v.m_number = code;
    return v;
}

double Variant::toDouble() const
{
    switch (m_type) {
    case Empty:
        return 0;
    case Boolean:
        return m_number != 0 ? -1 : 0;
    case Double:
        return m_number;
    case String:
        return CDbl(m_text);
    default:
        throw BasicError(errTypeMismatch);
    }
}

QString Variant::toString() const
{
    switch (m_type) {
    case Empty:
        return QString();
    case Boolean:
        return m_number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case Double:
        return CStr(m_number);
    case String:
        return m_text;
    default:
        throw BasicError(errTypeMismatch);
    }
}

bool Variant::toBool() const { return toDouble() != 0; }

const VariantArray& Variant::array() const
{
    if (m_type != Array)
        throw BasicError(errTypeMismatch);
    return *m_array;
}

VariantArray& Variant::array()
{
    if (m_type != Array)
        throw BasicError(errTypeMismatch);
    if (m_array.use_count() > 1)
        m_array = std::make_shared<VariantArray>(*m_array); // copies do not share writes
    return *m_array;
}

bool Variant::operator==(const Variant& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case String:
        return m_text == other.m_text;
    case Array:
        return *m_array == *other.m_array;
    default:
        return m_number == other.m_number;
    }
}

VariantArray::VariantArray(int lb, int ub) : m_dims(1), m_lb1(lb), m_ub1(ub)
{
    if (ub < lb - 1)
        throw BasicError(errSubscript);
    m_items.resize(size_t(ub - lb + 1));
}

VariantArray::VariantArray(int lb1, int ub1, int lb2, int ub2) : m_dims(2), m_lb1(lb1), m_ub1(ub1), m_lb2(lb2), m_ub2(ub2)
{
    if (ub1 < lb1 - 1 || ub2 < lb2 - 1)
        throw BasicError(errSubscript);
    m_items.resize(size_t(ub1 - lb1 + 1) * size_t(ub2 - lb2 + 1));
}

int VariantArray::LBound(int dim) const
{
    if (dim < 1 || dim > m_dims)
        throw BasicError(errSubscript);
    return dim == 1 ? m_lb1 : m_lb2;
}

int VariantArray::UBound(int dim) const
{
    if (dim < 1 || dim > m_dims)
        throw BasicError(errSubscript);
    return dim == 1 ? m_ub1 : m_ub2;
}

size_t VariantArray::Index(int i, int j) const
{
    if (i < m_lb1 || i > m_ub1 || (m_dims == 2 && (j < m_lb2 || j > m_ub2)))
        throw BasicError(errSubscript);
    if (m_dims == 1)
        return size_t(i - m_lb1);
    return size_t(i - m_lb1) * size_t(m_ub2 - m_lb2 + 1) + size_t(j - m_lb2);
}

Variant& VariantArray::operator()(int i)
{
    if (m_dims != 1)
        throw BasicError(errSubscript);
    return m_items[Index(i, 0)];
}

const Variant& VariantArray::operator()(int i) const
{
    if (m_dims != 1)
        throw BasicError(errSubscript);
    return m_items[Index(i, 0)];
}

Variant& VariantArray::operator()(int i, int j)
{
    if (m_dims != 2)
        throw BasicError(errSubscript);
    return m_items[Index(i, j)];
}

const Variant& VariantArray::operator()(int i, int j) const
{
    if (m_dims != 2)
        throw BasicError(errSubscript);
    return m_items[Index(i, j)];
}

} // namespace basic
