/*
 * Computes descriptive statistics in two passes over a private copy of the data: first the mean,
 * then the powers of the deviations from it. SetData comes first, since Compute and GetMaxMin read
 * the buffer and count it fills. LinearFit and SortWith work on the caller's arrays and use no
 * member state.
 */
#include "analysis/engine/Statistics.h"

#include <cmath>
#include <cstring>
#include <utility>

CStatistics::CStatistics()
    : data(new float[kCapacity]), count(0), mean(0.0f), meanDeviation(0.0f), stdDev(0.0f),
      skewness(0.0f), kurtosis(0.0f), variance(0.0f), max(0.0f), min(0.0f) {}

CStatistics::~CStatistics() { delete[] data; }

void CStatistics::SetData(const float* values, int n)
{
    // Null or a negative count becomes an empty set; values past kCapacity are dropped.
    if (n < 0 || values == nullptr)
        n = 0;
    count = n < kCapacity ? n : kCapacity;
    if (count > 0)
        std::memcpy(data, values, sizeof(float) * count);
    Compute();
}

void CStatistics::Compute()
{
    const int n = count;
    // Fewer than two values leave the result fields as they were, zeros on a new object.
    if (n <= 1)
        return;
    // Sums in double: a constant series then gives its value back exactly as the mean.
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += data[i];
    mean = (float)(sum / n);

    double absSum = 0.0, e = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
    for (int i = 0; i < n; ++i) {
        const double d = (double)data[i] - mean;
        const double d2 = d * d;
        absSum += std::fabs(d);
        e += d;
        s2 += d2;
        s3 += d2 * d;
        s4 += d2 * d2;
    }
    meanDeviation = (float)(absSum / n);
    // The deviations sum to about 0; e * e / n removes the error from rounding the mean to float.
    // Dividing by n - 1 gives the sample variance: 1, 2, 3, 4 give 5 / 3.
    double var = (s2 - e * e / n) / (n - 1);
    if (var < 0.0)
        var = 0.0;
    variance = (float)var;
    stdDev = std::sqrt(variance);
    // A constant series would divide by zero below.
    if (variance == 0.0f) {
        skewness = 0.0f;
        kurtosis = 0.0f;
    } else {
        skewness = (float)(s3 / (n * var * std::sqrt(var)));
        // Subtracting 3 makes a normal distribution score 0.
        kurtosis = (float)(s4 / (n * var * var) - 3.0);
    }
}

CStatistics& CStatistics::GetMaxMin(float& minimum, float& maximum)
{
    // An empty buffer hands these start values back, so the minimum is then above the maximum.
    max = -10000.0f;
    min = 10000.0f;
    for (int i = 0; i < count; ++i) {
        if (data[i] > max)
            max = data[i];
        if (data[i] < min)
            min = data[i];
    }
    minimum = min;
    maximum = max;
    return *this;
}

// Both x and y must vary, as their spreads are divisors. x = 0, 1, 2 with y = 1, 3, 5 gives slope
// 2, intercept 1 and rSquared 1.
float CStatistics::LinearFit(const float* y, const float* x, int n, float& rSquared, float& intercept)
{
    float sx = 0.0f, sy = 0.0f, sxy = 0.0f, sxx = 0.0f, syy = 0.0f;
    for (int i = 0; i < n; ++i) {
        sx += x[i];
        sy += y[i];
        sxy += x[i] * y[i];
        sxx += x[i] * x[i];
        syy += y[i] * y[i];
    }
    const float cxx = sxx - sx * sx / n;
    const float cxy = sxy - sx * sy / n;
    const float cyy = syy - sy * sy / n;
    const float slope = cxy / cxx;
    const float r = cxy / std::sqrt(cxx * cyy);
    rSquared = r * r;
    intercept = (sxx * sy - sx * sxy) / n / cxx;
    return slope;
}

void CStatistics::SortWith(int n, int* companion1, int* companion2, float* companion3, float* key)
{
    // Repeats passes at each gap until nothing is exchanged; the last gap of 1 guarantees the
    // order. Equal keys may change places.
    for (int h = n / 2; h >= 1; h /= 2) {
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int i = 0; i < n - h; ++i) {
                if (key[i + h] < key[i]) {
                    std::swap(key[i], key[i + h]);
                    std::swap(companion1[i], companion1[i + h]);
                    std::swap(companion2[i], companion2[i + h]);
                    std::swap(companion3[i], companion3[i + h]);
                    exchanged = true;
                }
            }
        }
    }
}
