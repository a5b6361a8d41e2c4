// Header conversion and extraction from a cache slot.
#include "engine/material/property_extraction.h"

#include <cmath>

#include "engine/material/conversion_tables.h"
#include "engine/material/copy_search.h"

namespace {

struct TableGroup {
  int32_t first, last;  // codes (record words) of the group
  int32_t entry;        // conversion entry
};

// Each temperature table stays within the words of its group.
constexpr TableGroup kGroups[] = {
    {121, 145, 61},  // thermal conductivity, 21 values
    {146, 180, 62},  // allowable stress, 31
    {181, 205, 63},  // yield strength, 21
    {206, 230, 64},  // thermal expansion, 21
    {231, 250, 65},  // modulus of elasticity, 16
    {251, 280, 66},  // design stress intensity, 26
    {281, 305, 67},  // tensile strength, 21
};

const TableGroup* GroupOf(int32_t c) {
  for (const TableGroup& g : kGroups) {
    if (c >= g.first && c <= g.last) return &g;
  }
  return nullptr;
}

bool IsCodapOrAdm(int64_t n) { return (n >= 2000 && n <= 3999) || (n >= 12000 && n <= 13999); }

// Gasket words w = k..60 into result words 1.., each times its factor.
void ExtractGasket(const MaterialCacheSlot& slot, const ExtractionRequest& r, float* result,
                   int64_t* status) {
  const int32_t table = ChooseGasketTable(slot.storedHeader[1], r.wantedSystem);
  if (table == kNoTable) {
    *status = 1;  // a stored system the gasket block has no factors for
    return;
  }
  for (int32_t i = 1; i <= 30; ++i) {
    const int32_t w = r.k + i - 1;
    if (w > kLastGasketWord) break;  // later result words keep what the caller had
    result[i - 1] = slot.words[w - 1] * ConversionFactor(table, w);
  }
}

void ExtractText(const MaterialCacheSlot& slot, const ExtractionRequest& r, char* text,
                 int64_t textLength) {
  int32_t j = r.k - 60;
  if (r.alternativeText == 2.0f) {
    if (j == 1) j = 31;
    if (j == 21) j = 51;
  } else if (r.alternativeText == 1.0f) {
    if (j == 51) j = 21;
  }
  const int64_t length = (j == 21 || j == 51) ? 40 : 80;
  const int64_t from = 4 * (j - 1) + 1;
  CopyChars(length, slot.text, kRecordTextChars, from, text, textLength, 1);
  // Characters the record does not have (past character 240) are blanks.
  const int64_t available = kRecordTextChars - from + 1;
  for (int64_t p = available + 1; p <= length && p <= textLength; ++p) text[p - 1] = ' ';
}

// A temperature table as it lies in the record: temperatures in the stored
// system's unit, values in the stored units of its group; f turns a value into
// the wanted system.
struct TemperatureTable {
  float tMin, ts, d, te;  // the lowest and the first temperature, the step, the last
  const float* v;         // v[l - 1] is value l
  int32_t capacity;       // the values the group has room for
  float f;
};

// Steps 1 to 3 of a table's evaluation: its four words, its values and the
// factor of its group. False when there is no usable table: c outside the
// groups, no factor table for the pair of systems, or the four words and one
// value not all within the group.
bool ReadTable(const float* words, float storedSystem, int32_t c, int32_t wantedSystem,
               TemperatureTable* table) {
  const TableGroup* group = GroupOf(c);
  const int32_t factors = ChooseConversionTable(storedSystem, wantedSystem);
  if (!group || factors == kNoTable || c + 4 > group->last) return false;
  table->f = ConversionFactor(factors, group->entry);
  table->tMin = words[c - 1];
  table->ts = words[c];
  table->d = words[c + 1];
  table->te = words[c + 2];
  table->v = &words[c + 3];
  table->capacity = group->last - (c + 4) + 1;
  return true;
}

// Step 4: the temperature in the unit of the record's system.
float InStoredSystem(float t, int32_t wantedSystem, float storedSystem) {
  if (wantedSystem == 1 && storedSystem >= 2.0f) return (t - 32.0f) / 1.8f;
  if (wantedSystem >= 2 && storedSystem == 1.0f) return t * 1.8f + 32.0f;
  return t;
}

// std::nearbyint of a float, worked in the SSE unit as all other arithmetic:
// the nearest whole number in the current rounding mode (ties to even by
// default). The Windows C runtime's nearbyintf goes through the x87 unit and
// loads its control word twice on every call, and a run counts values about
// 150 times. Adding 2^23 leaves no fraction bits, so the sum is rounded to a
// whole number and the subtraction is exact; the sign keeps -0.
float NearestWhole(float x) {
  constexpr float kTwoTo23 = 8388608.0f;  // every float from here on is whole
  if (!(std::fabs(x) < kTwoTo23)) return x;  // also NaN and the infinities
  const float r = x < 0.0f ? (x - kTwoTo23) + kTwoTo23 : (x + kTwoTo23) - kTwoTo23;
  return std::copysign(r, x);
}

// The number of values: the last temperature must lie on the grid, and the
// values within the group. False when they do not.
bool CountValues(const TemperatureTable& table, int32_t* n) {
  const float steps = (table.te - table.ts) / table.d;
  const float whole = NearestWhole(steps);
  if (!(steps >= 0.0f) || std::fabs(steps - whole) > 0.001f * (whole > 1.0f ? whole : 1.0f) ||
      whole + 1.0f > static_cast<float>(table.capacity)) {
    return false;
  }
  *n = static_cast<int32_t>(whole) + 1;
  return true;
}

// Steps 8 to 10 on the interval from grid point m (value m + 1 at a) to the
// next, t within it: widened over values not given, then interpolated. False
// when the widening reaches either end of the table without a value.
bool Interpolate(const TemperatureTable& table, int32_t n, int32_t m, float a, float t,
                 float* value) {
  const float* v = table.v;
  const float d = table.d;
  int32_t l = m + 1;
  int32_t u = m + 2;
  float w = d;
  while (v[l - 1] == 0.0f) {
    if (l == 1) return false;  // no non-zero value below
    --l;
    a = a - d;
    w = w + d;
  }
  while (v[u - 1] == 0.0f) {
    if (u == n) return false;  // no non-zero value above
    ++u;
    w = w + d;
  }
  const float lower = v[l - 1];
  const float upper = v[u - 1];
  const float slope = (upper - lower) / w;
  const float offset = slope * (t - a);
  *value = lower + offset;
  return true;
}

// Steps 7 to 10 for a t above the first temperature and not above the last:
// the value as stored (before the factor). False when the table gives none.
bool SearchTable(const TemperatureTable& table, float t, float* value) {
  // A negative step, or NaN, makes no grid to search.
  if (!(table.d > 0.0f)) return false;
  int32_t n = 0;
  if (!CountValues(table, &n)) return false;
  if (n == 1) {  // a one-value table: t has become its only temperature
    *value = table.v[0];
    return true;
  }
  for (int32_t m = 0; m <= n - 2; ++m) {
    const float lo = table.ts + static_cast<float>(m) * table.d;
    const float hi = table.ts + static_cast<float>(m + 1) * table.d;
    if (lo <= t && t <= hi) return Interpolate(table, n, m, lo, t, value);
  }
  if (!(t <= table.te)) return false;  // t off the grid (NaN among them)
  // With a decimal step the last grid point, worked out in four-byte reals,
  // can fall an ulp short of the stored last temperature (20 + 3 x 27.8 is
  // 103.39999, not 103.4): a t between the two still lies in the last
  // interval, at its upper end, and gets the last value exactly (none when
  // that value is not given, as the widening upward would find).
  if (table.v[n - 1] == 0.0f) return false;
  *value = table.v[n - 1];
  return true;
}

bool IsCutOffAboveItsTable(float codeAsPassed) {
  return codeAsPassed == 146.0f || codeAsPassed == 181.0f || codeAsPassed == 281.0f;
}

}  // namespace

float PriceFactor(int32_t wantedCurrency, float storedCurrencyWord, float storedSystem,
                  int32_t wantedSystem, float typeCode) {
  const int32_t w = wantedCurrency >= 1 && wantedCurrency <= kCurrencies ? wantedCurrency : 1;
  const float wanted = g_currencyFactors.factor[w - 1];
  const float stored = g_currencyFactors.factor[CurrencyNumber(storedCurrencyWord) - 1];
  return wanted / stored * PriceUnitFactor(storedSystem, wantedSystem, typeCode);
}

bool ConvertSlotHeader(MaterialCacheSlot* slot, int32_t wantedSystem, int32_t wantedCurrency) {
  const float storedSystem = slot->storedHeader[1];
  const int32_t table = ChooseConversionTable(storedSystem, wantedSystem);
  if (table == kNoTable) return false;
  const float price = PriceFactor(wantedCurrency, slot->storedHeader[2], storedSystem, wantedSystem,
                                  slot->storedHeader[3]);
  for (int32_t i = 1; i <= kHeaderWords; ++i) {
    const float factor = i == 10 ? price : ConversionFactor(table, i);
    slot->words[i - 1] = slot->storedHeader[i - 1] * factor;
  }
  slot->headerUnitSystem = static_cast<float>(wantedSystem);
  return true;
}

void EvaluateTemperatureTable(const float* words, float storedSystem, int32_t c, float codeAsPassed,
                              int32_t mode, int32_t wantedSystem, float t, float* value,
                              int64_t* status) {
  *value = 0.0f;
  TemperatureTable table;
  if (!ReadTable(words, storedSystem, c, wantedSystem, &table) || table.d == 0.0f) {
    *status = 1;
    return;
  }
  t = InStoredSystem(t, wantedSystem, storedSystem);
  // At or below the table's start the first value holds, whatever the step:
  // this needs no grid, so a negative or NaN step still gives it.
  if (t < table.tMin || t <= table.ts) {
    *value = table.v[0] * table.f;
    return;
  }
  if (t > table.te) {
    *status = 1;
    if (mode != 4 && IsCutOffAboveItsTable(codeAsPassed)) return;
    t = table.te;
  }
  float stored = 0.0f;
  if (!SearchTable(table, t, &stored)) {
    *status = 1;
    return;
  }
  *value = stored * table.f;
}

void ExtractItem(const MaterialCacheSlot& slot, const ExtractionRequest& r, float* result,
                 int64_t* status, char* text, int64_t textLength) {
  const int32_t k = r.k;
  if (k < 1 || k > 305) return;
  if (k <= 30) {
    for (int32_t i = 0; i < 30; ++i) result[i] = slot.words[k - 1 + i];
    if ((r.mode == 0 || r.mode == 4) && r.wantedSystem >= 2) result[10] = result[10] / 1.0E9f;
    return;
  }
  if (k <= 60) {
    ExtractGasket(slot, r, result, status);
    return;
  }
  if (k <= 120) {
    ExtractText(slot, r, text, textLength);
    return;
  }
  const int32_t c = (k == 191 && IsCodapOrAdm(r.materialNumber)) ? 181 : k;
  float value = 0.0f;
  EvaluateTemperatureTable(slot.words, slot.storedHeader[1], c, r.codeAsPassed, r.mode,
                           r.wantedSystem, r.temperature, &value, status);
  result[0] = value;
}
