#pragma once
// Descriptive statistics of a float sequence over a fixed buffer of 10000 values.

class CStatistics {
public:
    enum { kCapacity = 10000 };

    CStatistics();
    ~CStatistics();
    CStatistics(const CStatistics&) = delete;
    CStatistics& operator=(const CStatistics&) = delete;

    // Copies at most kCapacity values and computes the statistics.
    void SetData(const float* values, int n);
    void Compute();

    float GetMean() const { return mean; }
    float GetMeanDeviation() const { return meanDeviation; }
    float GetStdDev() const { return stdDev; }
    float GetSkewness() const { return skewness; }
    float GetKurtosis() const { return kurtosis; }
    float GetVariance() const { return variance; }
    int GetCount() const { return count; }

    CStatistics& GetMaxMin(float& minimum, float& maximum);
    // Least-squares line of y over x; returns the slope.
    float LinearFit(const float* y, const float* x, int n, float& rSquared, float& intercept);
    // Shell sort of key ascending, moving the three companion arrays along.
    static void SortWith(int n, int* companion1, int* companion2, float* companion3, float* key);

private:
    float* data;
    int count;
    float mean;
    float meanDeviation;
    float stdDev;
    float skewness;
    float kurtosis;
    float variance;
    float max;
    float min;
};
