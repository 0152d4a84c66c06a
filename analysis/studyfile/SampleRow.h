#pragma once
// One row of recorded pressure samples: int values held in 16 bits while every value fits,
// widened to 32 bits for good by the first one that does not, so any row reads and saves back
// exactly as recorded. Reads like a std::vector<int>; writes go through `reference`.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

class samplerow {
    // Sizing without filling, for the readers that store every value next.
    template <class T>
    struct unfilled : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = unfilled<U>;
        };
        unfilled() = default;
        template <class U>
        unfilled(const unfilled<U>&) noexcept {}
        template <class U>
        void construct(U* p) noexcept { ::new ((void*)p) U; }
        template <class U, class... A>
        void construct(U* p, A&&... a) { ::new ((void*)p) U(std::forward<A>(a)...); }
    };

public:
    using value_type = int;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using const_reference = int;

    // A sample of a row as an lvalue.
    class reference {
    public:
        reference(samplerow& row, std::size_t i) : m_row(&row), m_i(i) {}
        operator int() const { return m_row->Get(m_i); }
        reference& operator=(int v) { m_row->Set(m_i, v); return *this; }
        reference& operator=(const reference& o) { return *this = (int)o; }
        reference& operator+=(int v) { return *this = (int)((unsigned)Get() + (unsigned)v); }
        reference& operator-=(int v) { return *this = (int)((unsigned)Get() - (unsigned)v); }
        reference& operator^=(int v) { return *this = Get() ^ v; }
        reference& operator++() { return *this += 1; }
        reference& operator--() { return *this -= 1; }
        int operator++(int) { const int v = Get(); *this += 1; return v; }
        int operator--(int) { const int v = Get(); *this -= 1; return v; }

    private:
        int Get() const { return m_row->Get(m_i); }
        samplerow* m_row;
        std::size_t m_i;
    };

    template <class Row, class Ref>
    class basic_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using reference = Ref;
        using pointer = void;

        basic_iterator() = default;
        basic_iterator(Row* row, std::size_t i) : m_row(row), m_i(i) {}
        operator basic_iterator<const samplerow, int>() const { return {m_row, m_i}; }
        Ref operator*() const { return (*m_row)[m_i]; }
        Ref operator[](difference_type n) const { return (*m_row)[m_i + n]; }
        basic_iterator& operator++() { ++m_i; return *this; }
        basic_iterator& operator--() { --m_i; return *this; }
        basic_iterator operator++(int) { basic_iterator t = *this; ++m_i; return t; }
        basic_iterator operator--(int) { basic_iterator t = *this; --m_i; return t; }
        basic_iterator& operator+=(difference_type n) { m_i += n; return *this; }
        basic_iterator& operator-=(difference_type n) { m_i -= n; return *this; }
        friend basic_iterator operator+(basic_iterator it, difference_type n) { return it += n; }
        friend basic_iterator operator+(difference_type n, basic_iterator it) { return it += n; }
        friend basic_iterator operator-(basic_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const basic_iterator& a, const basic_iterator& b) {
            return (difference_type)a.m_i - (difference_type)b.m_i;
        }
        friend bool operator==(const basic_iterator& a, const basic_iterator& b) { return a.m_i == b.m_i; }
        friend auto operator<=>(const basic_iterator& a, const basic_iterator& b) { return a.m_i <=> b.m_i; }

    private:
        Row* m_row = nullptr;
        std::size_t m_i = 0;
    };
    using iterator = basic_iterator<samplerow, reference>;
    using const_iterator = basic_iterator<const samplerow, int>;

    samplerow() = default;
    // A copy is a row of its own, without the stamp.
    samplerow(const samplerow& o) : m_narrow(o.m_narrow), m_wideValues(o.m_wideValues), m_wide(o.m_wide) {}
    samplerow(samplerow&& o) noexcept
        : m_narrow(std::move(o.m_narrow)), m_wideValues(std::move(o.m_wideValues)), m_wide(o.m_wide),
          m_stamp(o.m_stamp) {
        o.m_stamp = 0;
    }
    samplerow& operator=(const samplerow& o) {
        if (this != &o) {
            m_narrow = o.m_narrow;
            m_wideValues = o.m_wideValues;
            m_wide = o.m_wide;
            m_stamp = 0;
        }
        return *this;
    }
    samplerow& operator=(samplerow&& o) noexcept {
        if (this != &o) {
            m_narrow = std::move(o.m_narrow);
            m_wideValues = std::move(o.m_wideValues);
            m_wide = o.m_wide;
            m_stamp = o.m_stamp;
            o.m_stamp = 0;
        }
        return *this;
    }
    explicit samplerow(std::size_t n, int value = 0) { assign(n, value); }
    samplerow(std::initializer_list<int> values) { assign(values.begin(), values.end()); }
    samplerow(const std::vector<int>& values) { assign(values.begin(), values.end()); }
    samplerow& operator=(const std::vector<int>& values) { assign(values.begin(), values.end()); return *this; }
    samplerow& operator=(std::initializer_list<int> values) { assign(values.begin(), values.end()); return *this; }
    explicit operator std::vector<int>() const;

    std::size_t size() const { return m_wide ? m_wideValues.size() : m_narrow.size(); }
    bool empty() const { return size() == 0; }
    // True once a value needed the 32 bits.
    bool IsWide() const { return m_wide; }
    // Bytes the samples take.
    std::size_t SampleBytes() const { return m_wide ? m_wideValues.capacity() * 4 : m_narrow.capacity() * 2; }

    int operator[](std::size_t i) const { return Get(i); }
    reference operator[](std::size_t i) { return reference(*this, i); }
    int front() const { return Get(0); }
    int back() const { return Get(size() - 1); }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Contents replaced: 16 bits again when every new value fits.
    void assign(std::size_t n, int value);
    template <class It>
    void assign(It first, It last) {
        std::vector<int> values(first, last);
        Replace(values.data(), values.size());
    }
    void clear() { Replace(nullptr, 0); }
    void resize(std::size_t n, int value = 0);
    void reserve(std::size_t n);
    void shrink_to_fit();
    void push_back(int value);
    void swap(samplerow& other) noexcept;

    // Values [from, from + count) into out, and values in at from; both within size().
    void Load(std::size_t from, std::size_t count, int* out) const;
    void Store(std::size_t from, const int* values, std::size_t count);
    // n samples whose values are all to be stored next (a reader's row); 16 bits.
    void SizeUnfilled(std::size_t n);

    // A token that the row holds the same values since it was given (0: none). Every change
    // of the row takes it away; a moved row keeps it, a copied one does not.
    std::uint64_t Stamp() const { return m_stamp; }
    void SetStamp(std::uint64_t stamp) { m_stamp = stamp; }

    friend bool operator==(const samplerow& a, const samplerow& b);
    friend bool operator==(const samplerow& a, const std::vector<int>& b);

private:
    static bool Fits(int v) { return v >= INT16_MIN && v <= INT16_MAX; }
    int Get(std::size_t i) const { return m_wide ? m_wideValues[i] : m_narrow[i]; }
    void Set(std::size_t i, int v) {
        m_stamp = 0;
        if (m_wide) {
            m_wideValues[i] = v;
            return;
        }
        if (!Fits(v))
            Widen();
        if (m_wide)
            m_wideValues[i] = v;
        else
            m_narrow[i] = (int16_t)v;
    }
    void Widen();
    void Replace(const int* values, std::size_t n);

    std::vector<int16_t, unfilled<int16_t>> m_narrow;
    std::vector<int, unfilled<int>> m_wideValues;  // in use once m_wide
    bool m_wide = false;
    std::uint64_t m_stamp = 0;
};
