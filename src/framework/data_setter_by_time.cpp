/*
 * Turns the time between two runs of the game into condition checks, then goes on checking at a
 * fixed period. Load reads the stored date once and hands it to each setter's runByLastDate, which
 * splits the gap into whole missed periods, checked at once, and a remainder that shortens the
 * first wait of _callLoop. Both paths end in _callChange, which tests the variable picked by Type
 * and raises onChanged. The date has to be read before _saveLastDate starts, because that loop
 * overwrites the same key straight away and the gap would shrink to nothing.
 */
#include "framework/data_setter_by_time.h"

#include <stdexcept>
#include <utility>

#include "engine/core/culture.h"
#include "engine/core/culture_compare.h"
#include "engine/core/log.h"
#include "engine/store/save_store.h"

namespace ink {
namespace {

// Kept in the order of DataSetterTimeType's numbers, since easeKey looks a name up by number; a
// changed name or order also changes the save keys.
const std::vector<std::string>& TimeTypeNames() {
  static const std::vector<std::string> names = {"ByDays", "ByHours", "ByMinutes", "BySeconds"};
  return names;
}

template <class E>
void EnumField(Fields& f, std::string_view name, E& value, const std::vector<std::string>& names) {
  // Fields works on a plain int, so the enum goes through a local copy and is written back
  // afterwards.
  int v = static_cast<int>(value);
  f.Enum(name, v, names);
  value = static_cast<E>(v);
}

constexpr long long kMicrosPerSecond = 1000000;

}  // namespace

INK_TYPE(DataSetterByTime, ILoadable) {}

long long SecondsPerUnit(DataSetterTimeType type) {
  switch (type) {
    case DataSetterTimeType::ByDays:
      return 86400;
    case DataSetterTimeType::ByHours:
      return 3600;
    case DataSetterTimeType::ByMinutes:
      return 60;
    case DataSetterTimeType::BySeconds:
      return 1;
  }
  // A number outside the enum ends here; the resulting period of 0 makes runByLastDate refuse the
  // setter.
  return 0;
}

// DataSetter

void DataSetter::Serialize(Fields& f) {
  EnumField(f, "timeType", timeType, TimeTypeNames());
  f.Field("timeValue", timeValue);
  EnumField(f, "Type", Type, VariableKindNames());
  ReadVariables(f);
  EnumField(f, "numComparison", numComparison, NumberComparisonNames());
  f.Field("_intValue", _intValue);
  f.Field("_floatValue", _floatValue);
  f.Field("_boolValue", _boolValue);
  EnumField(f, "stringComparison", stringComparison, TextComparisonNames());
  f.Field("_stringValue", _stringValue);
  f.Field("onChanged", onChanged);
}

void DataSetter::ReadVariables(Fields& f) {
  FieldAsset(f, "_boolVariable", _boolVariable);
  FieldAsset(f, "_intVariable", _intVariable);
  FieldAsset(f, "_floatVariable", _floatVariable);
  FieldAsset(f, "_stringVariable", _stringVariable);
}

long long DataSetter::PeriodSeconds() const {
  // 64-bit on purpose: a period of 25 days or more would overflow a 32-bit count.
  return static_cast<long long>(timeValue) * SecondsPerUnit(timeType);
}

std::string DataSetter::easeKey() const {
  return "DataSetterByTime_" + EnumText(TimeTypeNames(), static_cast<int>(timeType)) + "_" +
         Culture::Integer(timeValue) + "_" + EnumText(VariableKindNames(), static_cast<int>(Type)) +
         "_" + EnumText(NumberComparisonNames(), static_cast<int>(numComparison)) + "_" +
         Culture::Integer(_intValue) + "_" + Culture::General(_floatValue) + "_" +
         Culture::Bool(_boolValue) + "_" +
         EnumText(TextComparisonNames(), static_cast<int>(stringComparison)) + "_" + _stringValue;
}

Routine DataSetter::runByLastDate(DateTime lastDate, std::shared_ptr<LifeToken> owner) {
  // Whole seconds since the last run, truncated toward zero; negative when the stored date lies
  // ahead (the device clock was set back).
  long long s = (Clock::Now().micros - lastDate.micros) / kMicrosPerSecond;
  long long period = PeriodSeconds();
  // Has to come before the division below: a timeValue of 0 or an unknown unit would divide by
  // zero, and a negative period would give the loop no real wait between checks.
  if (period <= 0) {
    Log::Error("DataSetterByTime: the setter " + easeKey() + " has a period of " +
               std::to_string(period) + " s and never runs; give it a timeValue of 1 or more");
    co_return;
  }
  // With a period of 1800 s and 4000 s away, missed is 2 and remainder 400, so the loop first
  // waits 1400 s. With a date 100 s ahead and a period of 60 s, missed is -1, no catch-up check
  // runs, and the remainder of -40 stretches the first wait to 100 s.
  long long missed = s / period;
  // The condition is tested anew for each missed period, so an event that changes its own variable
  // can end the catch-up early: with "less than 5", a value of 3 and an event adding 1, four
  // missed periods raise it twice.
  for (long long i = 0; i < missed; ++i) _callChange();
  long long remainder = s - missed * period;
  SaveStore::Default().SaveInt(easeKey(), remainder);
  co_await _callLoop(period, remainder, std::move(owner));
}

Routine DataSetter::_callLoop(long long timeValueInSeconds, long long remainTimeInSeconds,
                              std::shared_ptr<LifeToken> owner) {
  // The first wait completes the period whose first seconds passed while the game was closed.
  co_await WaitMs(static_cast<double>(timeValueInSeconds - remainTimeInSeconds) * 1000.0);
  for (;;) {
    // Tested after every wait and before any member is touched, because this setter lives inside
    // the asset and goes away with it.
    if (owner && !owner->alive) co_return;
    _callChange();
    co_await WaitMs(static_cast<double>(timeValueInSeconds) * 1000.0);
  }
}

void DataSetter::_callChange() {
  // Called just for the variable that Type selects, so the other three may stay unset. The message
  // carries the key to tell which record is incomplete.
  auto require = [this](const void* variable, const char* field) {
    if (!variable)
      throw std::runtime_error("DataSetter " + easeKey() + ": " + field + " is not set");
  };
  bool holds = false;
  switch (Type) {
    case VariableKind::Bool:
      require(_boolVariable, "_boolVariable");
      holds = _boolVariable->GetValue() != _boolValue;
      break;
    case VariableKind::Int:
      require(_intVariable, "_intVariable");
      holds = NumberHolds(_intVariable->GetValue(), _intValue);
      break;
    case VariableKind::Float:
      require(_floatVariable, "_floatVariable");
      holds = NumberHolds(_floatVariable->GetValue(), _floatValue);
      break;
    case VariableKind::String:
      require(_stringVariable, "_stringVariable");
      holds = TextHolds(_stringVariable->GetValue());
      break;
    // VariableKind::None, the default, lands here and never raises the event.
    default:
      break;
  }
  if (holds) onChanged.Invoke();
}

// Doubles hold every 32-bit int and float exactly, so one comparison serves both kinds; every
// comparison with NaN is false.
bool DataSetter::NumberHolds(double v, double x) const {
  switch (numComparison) {
    case NumberComparison::EqualTo:
      return v == x;
    case NumberComparison::LessThan:
      return v < x;
    case NumberComparison::LessThanOrEqualTo:
      return v <= x;
    case NumberComparison::GreaterThanOrEqualTo:
      return v >= x;
    case NumberComparison::GreaterThan:
      return v > x;
  }
  // Reached when the stored number names no comparison; the condition then counts as not met.
  return false;
}

bool DataSetter::TextHolds(const std::string& t) const {
  const std::string& s = _stringValue;
  switch (stringComparison) {
    case TextComparison::EqualTo:
      return t == s;
    // This test and the equality above compare exact characters, case included, while the two
    // below follow the rules of CultureCompare.
    case TextComparison::Contains:
      return t.find(s) != std::string::npos;
    case TextComparison::StartsWith:
      return CultureCompare::StartsWith(t, s);
    case TextComparison::EndsWith:
      return CultureCompare::EndsWith(t, s);
  }
  return false;
}

// DataSetterByTime

void DataSetterByTime::Serialize(Fields& f) {
  Super::Serialize(f);
  // A second read replaces the setters instead of adding to them; data without the field leaves
  // the present ones alone.
  if (f.Has("dataSetters")) dataSetters.clear();
  f.List("dataSetters", [this](Fields& item) { dataSetters.emplace_back().Serialize(item); });
}

void DataSetterByTime::Load() {
  Log::Info("DataSetterByTime Load");
  DateTime lastDate = LastDate();
  // Each setter runs as its own task: one that fails ends alone, the others go on.
  for (DataSetter& setter : dataSetters) RunTask(setter.runByLastDate(lastDate, Token()));
  RunTask(_saveLastDate());
}

DateTime DataSetterByTime::LastDate() const {
  SaveStore& store = SaveStore::Default();
  // On a first start there is no date, so the gap is about zero and nothing is caught up. Checking
  // the key first keeps the warning below for text that exists but cannot be parsed.
  if (!store.HasKey(_saveKey)) return Clock::Now();
  std::string text = store.LoadString(_saveKey, "");
  if (auto date = Clock::FromText(text)) return *date;
  Log::Warning("DataSetterByTime: the stored date \"" + text + "\" under \"" + _saveKey +
               "\" cannot be read; counting from now");
  return Clock::Now();
}

Routine DataSetterByTime::_saveLastDate() {
  // Taken while the asset is surely alive; after a wait the token can still be asked, whereas
  // members such as _saveKey may be gone.
  std::shared_ptr<LifeToken> self = Token();
  for (;;) {
    // Written before the first wait, so even a session shorter than a second leaves a date behind.
    SaveStore::Default().SaveString(_saveKey, Clock::ToText(Clock::Now()));
    co_await WaitMs(1000);
    if (!self->alive) co_return;
  }
}

}  // namespace ink
