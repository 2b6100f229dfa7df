#include "effects/filters/NativeFilters.h"

#include "effects/EffectHost.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CAdjustColorFilter, CNativeFilter)
IMPLEMENT_DYNAMIC(CConvolutionFilter, CNativeFilter)

namespace {

const CNativeFilter::Identity kAdjustColorIdentity = {995, "$acf$", "CAdjustColorFilter"};
const CNativeFilter::Identity kConvolutionIdentity = {6110, "$cnv$", "CConvolutionFilter"};
constexpr int kHueRow = 3447, kSaturationRow = 3448, kBrightnessRow = 3449, kContrastRow = 3450;
constexpr int kKernelRow = 3828, kBiasRow = 3829, kConvolutionStrengthRow = 3830, kFirstCellRow = 3833;

// ---------------------------------------------------------------------------
// The colour matrix

using Matrix5 = double[5][5];

void MakeIdentity(Matrix5 m)
{
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
}

// m = m x a.
void Multiply(Matrix5 m, const Matrix5 a)
{
    Matrix5 r;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            double sum = 0.0;
            for (int n = 0; n < 5; ++n)
                sum += m[i][n] * a[n][j];
            r[i][j] = sum;
        }
    std::memcpy(m, r, sizeof r);
}

// The first three rows of an adjustment; the last two stay the identity's.
void Adjust(Matrix5 m, const double rows[3][5])
{
    Matrix5 a;
    MakeIdentity(a);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j)
            a[i][j] = rows[i][j];
    Multiply(m, a);
}

// How far each contrast step above 0 stretches the colours.
constexpr double kContrast[101] = {
    0,    0.01, 0.02, 0.04, 0.05, 0.06, 0.07, 0.08, 0.1,  0.11, 0.12, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2,
    0.21, 0.22, 0.24, 0.25, 0.27, 0.28, 0.3,  0.32, 0.34, 0.36, 0.38, 0.4,  0.42, 0.44, 0.46, 0.48, 0.5,
    0.53, 0.56, 0.59, 0.62, 0.65, 0.68, 0.71, 0.74, 0.77, 0.8,  0.83, 0.86, 0.89, 0.92, 0.95, 0.98, 1,
    1.06, 1.12, 1.18, 1.24, 1.3,  1.36, 1.42, 1.48, 1.54, 1.6,  1.66, 1.72, 1.78, 1.84, 1.9,  1.96, 2,
    2.12, 2.25, 2.37, 2.5,  2.62, 2.75, 2.87, 3,    3.2,  3.4,  3.6,  3.8,  4,    4.3,  4.7,  4.9,  5,
    5.5,  6,    6.5,  6.8,  7,    7.3,  7.5,  7.8,  8,    8.4,  8.7,  9,    9.4,  9.6,  9.8,  10};

void AdjustHue(Matrix5 m, double x)
{
    const double theta = x / 180.0 * 3.141592653;
    const double c = std::cos(theta), s = std::sin(theta);
    const double lr = 0.213, lg = 0.715, lb = 0.072;
    const double rows[3][5] = {
        {lr + c * (1 - lr) - s * lr, lg - c * lg - s * lg, lb - c * lb + s * (1 - lb), 0, 0},
        {lr - c * lr + s * 0.143, lg + c * (1 - lg) + s * 0.140, lb - c * lb - s * 0.283, 0, 0},
        {lr - c * lr - s * (1 - lr), lg - c * lg + s * lg, lb + c * (1 - lb) + s * lb, 0, 0}};
    Adjust(m, rows);
}

void AdjustContrast(Matrix5 m, double x)
{
    double q = 127.0;
    if (x < 0)
        q = x / 100.0 * 127.0 + 127.0;
    else if (x > 0)
        q = kContrast[std::min(100, static_cast<int>(std::trunc(x)))] * 127.0 + 127.0;
    const double g = q / 127.0, o = (127.0 - q) * 0.5;
    const double rows[3][5] = {{g, 0, 0, 0, o}, {0, g, 0, 0, o}, {0, 0, g, 0, o}};
    Adjust(m, rows);
}

void AdjustBrightness(Matrix5 m, double x)
{
    const double rows[3][5] = {{1, 0, 0, 0, x}, {0, 1, 0, 0, x}, {0, 0, 1, 0, x}};
    Adjust(m, rows);
}

void AdjustSaturation(Matrix5 m, double x)
{
    const double b = x > 0 ? 3.0 * x / 100.0 : x / 100.0;
    const double g = 1.0 + b;
    const double sr = 0.3086, sg = 0.6094, sb = 0.082;
    const double rows[3][5] = {{sr * (1 - g) + g, sg * (1 - g), sb * (1 - g), 0, 0},
                               {sr * (1 - g), sg * (1 - g) + g, sb * (1 - g), 0, 0},
                               {sr * (1 - g), sg * (1 - g), sb * (1 - g) + g, 0, 0}};
    Adjust(m, rows);
}

} // namespace

// ---------------------------------------------------------------------------
// Adjust colour

CAdjustColorFilter::CAdjustColorFilter() : CNativeFilter(kAdjustColorIdentity) {}

std::vector<CNativeFilter::Field> CAdjustColorFilter::Fields()
{
    return {IntegerField("$hu$", m_nHue, -180, 180),
            IntegerField("$sa$", m_nSaturation, -100, 100),
            IntegerField("$br$", m_nBrightness, -100, 100),
            IntegerField("$co$", m_nContrast, -100, 100),
            SpreadField("$hus$", m_strHueSpread),
            SpreadField("$sas$", m_strSaturationSpread),
            SpreadField("$brs$", m_strBrightnessSpread),
            SpreadField("$cos$", m_strContrastSpread)};
}

std::vector<CNativeFilter::Row> CAdjustColorFilter::Rows()
{
    return {{Row::SpreadInteger, kHueRow, &m_nHue, &m_strHueSpread, -180, 180},
            {Row::SpreadInteger, kSaturationRow, &m_nSaturation, &m_strSaturationSpread, -100, 100},
            {Row::SpreadInteger, kBrightnessRow, &m_nBrightness, &m_strBrightnessSpread, -100, 100},
            {Row::SpreadInteger, kContrastRow, &m_nContrast, &m_strContrastSpread, -100, 100}};
}

void CAdjustColorFilter::ComputeMatrix(float t, double matrix[20]) const
{
    Matrix5 m;
    MakeIdentity(m);
    // Hue first: every hue row sums to 1, so a grey made after it stays grey.
    const struct
    {
        int value;
        const CString& spread;
        void (*adjust)(Matrix5, double);
    } steps[] = {{m_nHue, m_strHueSpread, AdjustHue},
                 {m_nContrast, m_strContrastSpread, AdjustContrast},
                 {m_nBrightness, m_strBrightnessSpread, AdjustBrightness},
                 {m_nSaturation, m_strSaturationSpread, AdjustSaturation}};
    for (const auto& step : steps) {
        const double x = step.value * static_cast<double>(EvaluateSpread(step.spread, t));
        if (x != 0.0)
            step.adjust(m, x);
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j)
            matrix[i * 5 + j] = m[i][j];
}

SwfFilter CAdjustColorFilter::MakeSwfFilter(float t) const
{
    SwfColorMatrixFilter r;
    ComputeMatrix(t, r.matrix.data());
    return r;
}

// ---------------------------------------------------------------------------
// Convolution

CConvolutionFilter::CConvolutionFilter() : CNativeFilter(kConvolutionIdentity) {}

std::vector<CNativeFilter::Field> CConvolutionFilter::Fields()
{
    static const char* const kCellTags[9] = {"$m0$", "$m1$", "$m2$", "$m3$", "$m4$", "$m5$", "$m6$", "$m7$", "$m8$"};
    std::vector<Field> fields = {KeyField("$tm$", m_nKernelKey), IntegerField("$st$", m_nStrength, 0, 100),
                                 IntegerField("$bi$", m_nBias, -255, 255)};
    for (int i = 0; i < 9; ++i)
        fields.push_back(CellField(kCellTags[i], m_Cells[i]));
    fields.push_back(SpreadField("$sst$", m_strStrengthSpread));
    fields.push_back(SpreadField("$sbi$", m_strBiasSpread));
    return fields;
}

void CConvolutionFilter::AddKernelChoiceParameter(int key, int id)
{
    auto* pParameter = new CCboParm(static_cast<UINT>(id));
    AddParameter(pParameter);
    int selected = -1;
    const CEffectHost& host = QxEffectHost();
    for (int i = 0; i < host.ConvolutionPresetCount(); ++i) {
        QxConvolutionPreset preset;
        if (!host.GetConvolutionPreset(i, preset))
            continue;
        pParameter->AddItemWithValue(preset.name, preset.key);
        if (preset.key == key && selected < 0)
            selected = pParameter->GetItemCount() - 1;
    }
    pParameter->SetValue(std::max(selected, 0));
}

BOOL CConvolutionFilter::ReadKernelChoiceParameter(CMotionScriptParmList* pList, int id)
{
    int key = m_nKernelKey;
    if (!pList || !pList->GetChoiceValueById(id, &key) || key == m_nKernelKey)
        return FALSE;
    m_nKernelKey = key;
    if (QxConvolutionPreset preset; QxEffectHost().FindConvolutionPreset(key, preset)) {
        m_nBias = preset.bias;
        std::memcpy(m_Cells, preset.cells, sizeof m_Cells);
    }
    return TRUE;
}

void CConvolutionFilter::BuildParameters()
{
    AddKernelChoiceParameter(m_nKernelKey, kKernelRow);
    for (int i = 0; i < 9; ++i)
        AddFormattedNumberParameter(m_Cells[i], kFirstCellRow + i, -127.0f, 127.0f, "%#9.4f");
    AddSpreadIntegerParameter(m_nStrength, kConvolutionStrengthRow, 0, 100, m_strStrengthSpread);
    AddSpreadIntegerParameter(m_nBias, kBiasRow, -255, 255, m_strBiasSpread);
}

void CConvolutionFilter::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetPropertyCount() == 0)
        return;
    ReadSpreadIntegerParameter(pList, &m_nStrength, kConvolutionStrengthRow, &m_strStrengthSpread);
    ReadSpreadIntegerParameter(pList, &m_nBias, kBiasRow, &m_strBiasSpread);
    for (int i = 0; i < 9; ++i)
        ReadNumberParameter(pList, &m_Cells[i], kFirstCellRow + i);
    // Another preset wins over the cells just read: the rows are made again
    // to show its values.
    if (ReadKernelChoiceParameter(pList, kKernelRow))
        pList->RequestRebuild();
}

SwfFilter CConvolutionFilter::MakeSwfFilter(float t) const
{
    // The kernel blended with the identity by the strength at t.
    const double d = static_cast<double>(EvaluateSpread(m_strStrengthSpread, t)) * m_nStrength * 0.01;
    SwfConvolutionFilter r;
    r.columns = r.rows = 3;
    r.divisor = 1.0;
    r.bias = m_nBias * static_cast<double>(EvaluateSpread(m_strBiasSpread, t));
    for (int i = 0; i < 9; ++i)
        r.matrix.push_back(i == 4 ? d * (m_Cells[i] - 1.0) + 1.0 : m_Cells[i] * d);
    r.defaultColor = {0, 0, 0, 0};   // transparent black
    r.clamp = false;
    r.preserveAlpha = true;
    return r;
}
