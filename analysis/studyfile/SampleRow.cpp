/*
 * Keeps a row of ints in one of two vectors, 16-bit or 32-bit, chosen by m_wide, with the other
 * one empty. A single write, an append or a stored span that does not fit first converts the row
 * through Widen; replacing the whole contents can bring it back to 16 bits. Changes of the
 * contents reset the stamp, so the token does not outlive the values it was given for.
 */
#include "analysis/studyfile/SampleRow.h"

#include <algorithm>

namespace {

bool AllFit(const int* values, std::size_t n) {
    // Both bounds over the whole span, so the loop has no branch.
    int low = 0, high = 0;
    // Both bounds start at 0, which fits, so an empty span gives true; that is how clear() returns
    // a wide row to 16 bits.
    for (std::size_t i = 0; i < n; ++i) {
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    return low >= INT16_MIN && high <= INT16_MAX;
}

} // namespace

samplerow::operator std::vector<int>() const {
    std::vector<int> values(size());
    Load(0, values.size(), values.data());
    return values;
}

void samplerow::assign(std::size_t n, int value) {
    m_stamp = 0;
    m_narrow.clear();
    m_wideValues.clear();
    m_wide = !Fits(value);
    if (m_wide) {
        // Swapping with a temporary frees the memory, which clear() alone would keep.
        decltype(m_narrow)().swap(m_narrow);
        m_wideValues.assign(n, value);
    } else {
        decltype(m_wideValues)().swap(m_wideValues);
        m_narrow.assign(n, (int16_t)value);
    }
}

void samplerow::Replace(const int* values, std::size_t n) {
    m_stamp = 0;
    const bool wide = !AllFit(values, n);
    // Only a change of width frees the buffers; otherwise their capacity is reused.
    if (wide != m_wide) {
        decltype(m_narrow)().swap(m_narrow);
        decltype(m_wideValues)().swap(m_wideValues);
        m_wide = wide;
    }
    if (m_wide) {
        m_wideValues.assign(values, values + n);
        return;
    }
    m_narrow.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        m_narrow[i] = (int16_t)values[i];
}

void samplerow::resize(std::size_t n, int value) {
    m_stamp = 0;
    // The fill value matters only when growing: resize(2, 40000) on five 16-bit samples leaves the
    // row narrow.
    if (!Fits(value) && n > size())
        Widen();
    if (m_wide)
        m_wideValues.resize(n, value);
    else
        m_narrow.resize(n, (int16_t)value);
}

void samplerow::reserve(std::size_t n) {
    if (m_wide)
        m_wideValues.reserve(n);
    else
        m_narrow.reserve(n);
}

void samplerow::shrink_to_fit() {
    m_narrow.shrink_to_fit();
    m_wideValues.shrink_to_fit();
}

void samplerow::push_back(int value) {
    m_stamp = 0;
    if (!Fits(value))
        Widen();
    if (m_wide)
        m_wideValues.push_back(value);
    else
        m_narrow.push_back((int16_t)value);
}

void samplerow::swap(samplerow& other) noexcept {
    m_narrow.swap(other.m_narrow);
    m_wideValues.swap(other.m_wideValues);
    std::swap(m_wide, other.m_wide);
    std::swap(m_stamp, other.m_stamp);
}

void samplerow::Load(std::size_t from, std::size_t count, int* out) const {
    if (m_wide) {
        std::copy_n(m_wideValues.data() + from, count, out);
        return;
    }
    const int16_t* in = m_narrow.data() + from;
    for (std::size_t i = 0; i < count; ++i)
        out[i] = in[i];
}

void samplerow::Store(std::size_t from, const int* values, std::size_t count) {
    m_stamp = 0;
    // The whole span is checked before the first write, so no value is cut to 16 bits.
    if (!m_wide && !AllFit(values, count))
        Widen();
    if (m_wide) {
        std::copy_n(values, count, m_wideValues.data() + from);
        return;
    }
    int16_t* out = m_narrow.data() + from;
    for (std::size_t i = 0; i < count; ++i)
        out[i] = (int16_t)values[i];
}

void samplerow::SizeUnfilled(std::size_t n) {
    m_stamp = 0;
    if (m_wide) {
        m_wideValues.clear();
        decltype(m_wideValues)().swap(m_wideValues);
        m_wide = false;
    }
    // The allocator does not zero new elements, so they are indeterminate until stored.
    m_narrow.resize(n);
}

void samplerow::Widen() {
    if (m_wide)
        return;
    // Built aside, so a failed allocation leaves the row as it was.
    decltype(m_wideValues) wide;
    wide.reserve(m_narrow.capacity());
    wide.resize(m_narrow.size());
    for (std::size_t i = 0; i < m_narrow.size(); ++i)
        wide[i] = m_narrow[i];
    decltype(m_narrow)().swap(m_narrow);
    m_wideValues.swap(wide);
    m_wide = true;
}

bool operator==(const samplerow& a, const samplerow& b) {
    if (a.size() != b.size())
        return false;
    if (a.m_wide == b.m_wide)
        return a.m_wide ? std::equal(a.m_wideValues.begin(), a.m_wideValues.end(), b.m_wideValues.begin())
                        : std::equal(a.m_narrow.begin(), a.m_narrow.end(), b.m_narrow.begin());
    // Widths can differ for equal rows, since a row stays wide after its large value is
    // overwritten.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool operator==(const samplerow& a, const std::vector<int>& b) {
    if (a.size() != b.size())
        return false;
    if (a.m_wide)
        return std::equal(a.m_wideValues.begin(), a.m_wideValues.end(), b.begin());
    for (std::size_t i = 0; i < b.size(); ++i)
        if (a.m_narrow[i] != b[i])
            return false;
    return true;
}
