#pragma once
// The rows of recorded pressure samples: a vector of samplerow that also takes, compares
// with and copies out as plain rows of int.
#include <initializer_list>
#include <vector>

#include "analysis/studyfile/SampleRow.h"

class samplerows : public std::vector<samplerow> {
public:
    using std::vector<samplerow>::vector;
    samplerows() = default;
    samplerows(const std::vector<std::vector<int>>& rows) : std::vector<samplerow>(rows.begin(), rows.end()) {}
    samplerows& operator=(const std::vector<std::vector<int>>& rows) {
        assign(rows.begin(), rows.end());
        return *this;
    }
    samplerows& operator=(std::initializer_list<std::initializer_list<int>> rows) {
        clear();
        for (const std::initializer_list<int>& row : rows)
            emplace_back(row);
        return *this;
    }
    operator std::vector<std::vector<int>>() const {
        return std::vector<std::vector<int>>(begin(), end());
    }

    friend bool operator==(const samplerows& a, const std::vector<std::vector<int>>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i]))
                return false;
        return true;
    }
};
