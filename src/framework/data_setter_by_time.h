#pragma once
// Timed setters: each DataSetter raises its onChanged event once per fixed period whenever a
// condition on an observable variable holds. At start (DataSetterByTime::Load, called by the
// registry when it is created) every setter first makes up for the whole periods that passed
// while the game was closed (measured on the local date and time since the last stored date),
// then counts its periods in scaled game time on the frame loop. A loop stores the date once per
// second of game time so that the next start knows when the game last ran. Main thread only.
//
// In data: {"name": "LivesRefill", "type": "DataSetterByTime", "fields": {"dataSetters": [
//   {"timeType": "ByMinutes", "timeValue": 30, "Type": "Int", "_intVariable": "Lives",
//    "numComparison": "LessThan", "_intValue": 5,
//    "onChanged": [{"asset": "Lives", "method": "Add", "arg": 1}]}]}}

#include <deque>
#include <memory>
#include <string>

#include "engine/core/bound_event.h"
#include "engine/core/clock.h"
#include "engine/core/routine.h"
#include "engine/vars/observable_variable.h"
#include "engine/vars/variable_enums.h"
#include "framework/data_getter.h"

namespace ink {

/// The unit of a setter's period.
enum class DataSetterTimeType { ByDays = 0, ByHours = 1, ByMinutes = 2, BySeconds = 3 };

/// Seconds per unit; 0 for a number that names no unit.
long long SecondsPerUnit(DataSetterTimeType type);

/// One timed setter, a record of its DataSetterByTime asset.
class DataSetter {
 public:
  /// Reads the record's data fields.
  void Serialize(Fields& f);

  /// Catch-up, then the period loop; returns at its first wait and goes on on the frame loop.
  /// Called only by DataSetterByTime::Load. `owner` stops the loop once its asset is gone.
  Routine runByLastDate(DateTime lastDate, std::shared_ptr<LifeToken> owner = nullptr);

  /// The setter's save key: "DataSetterByTime_" + its nine settings in text, joined by "_".
  /// Equal settings give equal keys whatever the variables.
  std::string easeKey() const;
  /// The period in seconds: timeValue units of timeType.
  long long PeriodSeconds() const;

  /// Raised each time the condition holds at a check.
  BoundEvent onChanged;

 private:
  Routine _callLoop(long long timeValueInSeconds, long long remainTimeInSeconds,
                    std::shared_ptr<LifeToken> owner);
  /// One check: raises onChanged when the condition holds. Throws when the variable that the
  /// condition reads is not set.
  void _callChange();
  bool NumberHolds(double v, double x) const;
  bool TextHolds(const std::string& t) const;
  void ReadVariables(Fields& f);

  DataSetterTimeType timeType = DataSetterTimeType::ByDays;
  int timeValue = 1;
  VariableKind Type = VariableKind::None;
  BoolVariable* _boolVariable = nullptr;
  IntVariable* _intVariable = nullptr;
  FloatVariable* _floatVariable = nullptr;
  NumberComparison numComparison = NumberComparison::EqualTo;
  int _intValue = 0;
  float _floatValue = 0;
  bool _boolValue = false;
  StringVariable* _stringVariable = nullptr;
  TextComparison stringComparison = TextComparison::EqualTo;
  std::string _stringValue;
};

/// The asset holding the timed setters; loaded by the registry like every ILoadable.
class DataSetterByTime : public ILoadable {
  INK_OBJECT(DataSetterByTime, ILoadable)
 public:
  /// The setters, in the order they catch up. A deque: records keep their place while the
  /// data loader still wires references into them.
  std::deque<DataSetter> dataSetters;

  /// 0; nothing reads it.
  int priority() const override { return 0; }
  /// Catches every setter up, starts its period loop, then the loop that stores the date.
  /// Each call starts everything again (the registry calls it once).
  void Load() override;
  void Serialize(Fields& f) override;

 private:
  DateTime LastDate() const;
  Routine _saveLastDate();

  std::string _saveKey = "DataSetterByTime";
};

}  // namespace ink
