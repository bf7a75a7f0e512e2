#pragma once
// Parameters of a model or of a component feature: typed values (text,
// Boolean, double, integer) whose `StringValue` is the text form of any
// type ("1.5", "True"). A parameter handle names its parameter.
#include "platform/proe/ProeHandle.h"

namespace proe {

struct ParamValue {
    ParamType Type = ParamType::Text;
    QString StringValue; // the text form of any type
    bool BoolValue = false;
    double DoubleValue = 0;
    qint64 IntValue = 0;

    static ParamValue CreateStringParamValue(const QString& text);
    static ParamValue CreateBoolParamValue(bool value);
    static ParamValue CreateDoubleParamValue(double value);
    static ParamValue CreateIntParamValue(qint64 value);
};

ParamValue ToParamValue(const ParameterData& parameter);
ParameterData ToParameterData(const QString& name, const ParamValue& value);

class Parameter : public Handle {
public:
    Parameter() = default;
    // `feature` 0: a parameter of the model itself.
    Parameter(std::shared_ptr<Link> link, QString model, qint64 feature, QString name)
        : Handle(std::move(link), std::move(model), -10, feature), m_name(std::move(name))
    {
    }
    Result<QString> Name() const;
    Result<ParamValue> Value() const;
    Status Value(const ParamValue& value) const;
    Status Delete() const;

    bool operator==(const Parameter& other) const { return Handle::operator==(other) && m_name == other.m_name; }

private:
    Result<std::pair<OpenModel*, QList<ParameterData>*>> Data(const char* member) const;
    QString m_name;
};

// The parameter list of a model (`feature` 0) or of one of its component
// features; null when the feature is gone.
QList<ParameterData>* ParametersOf(ModelData& model, qint64 feature);
// GetParam and CreateParam on such a list (member names for messages).
Result<std::optional<Parameter>> GetParameter(const std::shared_ptr<Link>& link, const QString& model, qint64 feature,
                                              QList<ParameterData>& parameters, const QString& name);

} // namespace proe
