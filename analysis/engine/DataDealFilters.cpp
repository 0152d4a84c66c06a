// FIR filter design with window functions, the range median and the block baselines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/engine/ConditionedSamples.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/MessageBox.h"

namespace {

const int kBaselineBlock = 3600;

// Taps of an even-order filter with the given response and centre tap; empty for odd orders.
template <class Response>
std::vector<double> DesignTaps(CDataDeal& deal, int order, int window, double centre, Response response)
{
    if (order < 0 || order % 2 != 0) {
        AfxMessageBox("请输入滤波阶数为偶数");
        return {};
    }
    const std::vector<double> w = deal.FirWindow(order + 1, window);
    std::vector<double> h(order + 1);
    for (int k = 0; k <= order; ++k) {
        const int m = k - order / 2;
        h[k] = m == 0 ? centre : response(m) * w[k];
    }
    return h;
}

}  // namespace

std::vector<double> CDataDeal::FirWindow(int n, int kind)
{
    std::vector<double> w(std::max(n, 0), 1.0);
    const double span = n > 1 ? n - 1 : 1;
    for (int i = 0; i < n; ++i) {
        switch (kind) {
        case 2:
            if (n % 2 == 0)
                w[i] = i < n / 2 ? 2.0 * i / span : 2.0 - 2.0 * i / span;
            else
                w[i] = i < (n - 1) / 2 ? 2.0 * i / span : i == (n - 1) / 2 ? 1.0 : 2.0 - 2.0 * i / span;
            break;
        case 3:
            w[i] = 0.5 - 0.5 * std::cos(6.28 * (i + 1) / (n + 1));
            break;
        case 4:
            w[i] = 0.54 - 0.46 * std::cos(6.28 * i / span);
            break;
        case 5:
            w[i] = 0.42 - 0.5 * std::cos(6.28 * i / span) + 0.08 * std::cos(12.56 * i / span);
            break;
        default:
            break;
        }
    }
    return w;
}

std::vector<double> CDataDeal::DesignFirFilter(int order, double wc, int kind, int window)
{
    const double pi = 3.14;
    const double sign = kind == 2 ? -1.0 : 1.0;
    return DesignTaps(*this, order, window, kind == 2 ? 1 - wc : wc,
                      [&](int m) { return sign * std::sin(m * wc * pi) / (m * pi); });
}

std::vector<double> CDataDeal::DesignBandFirFilter(int order, double w1, double w2, int kind, int window)
{
    const double pi = 3.14159;
    const double sign = kind == 4 ? -1.0 : 1.0;
    return DesignTaps(*this, order, window, kind == 4 ? 1 + w1 - w2 : w2 - w1,
                      [&](int m) { return sign * (std::sin(m * w2 * pi) - std::sin(m * w1 * pi)) / (m * pi); });
}

int CDataDeal::MedianOfRange(int channel, int a, int b)
{
    if (b < a || a < 0 || b <= 0)
        return -1000;
    b = std::min(b, conditioned::RowLength(channel));
    if (b <= a)
        return -1000;
    std::vector<int> values(g_pressureVectors[channel].begin() + a, g_pressureVectors[channel].begin() + b);
    std::nth_element(values.begin(), values.begin() + (b - a) / 2, values.end());
    return values[(b - a) / 2];
}

void CDataDeal::FillBlockBaseline()
{
    const int channels = std::min(g_pressureSensorCount, (int)g_pressureVectors.size());
    g_blockBaselines.resize(std::max(channels, 0));
    for (int c = 0; c < channels; ++c) {
        std::vector<int>& row = g_blockBaselines[c];
        const int samples = std::min(g_sampleCount, conditioned::RowLength(c));
        row.resize(std::max((int)row.size(), samples), 0);
        for (int start = 0; start + kBaselineBlock <= samples; start += kBaselineBlock)
            std::fill(row.begin() + start, row.begin() + start + kBaselineBlock,
                      MedianOfRange(c, start, start + kBaselineBlock));
    }
}
