/*
 * Reads, writes and deletes typed parameters of a model or of one of its components, through
 * handles that hold a name and not a pointer. Each method first calls `Data`, which enters the
 * session, picks the parameter list and confirms that the name is still in it; the method then
 * works on that list. Changes are made in place and reported with `ContentChanged` afterwards.
 * `ToParamValue` and `ToParameterData` convert between the stored record and the value that
 * callers see.
 */
#include "platform/proe/Parameter.h"

namespace proe {

ParamValue ParamValue::CreateStringParamValue(const QString& text) { return ToParamValue({QString(), ParamType::Text, text, false, 0}); }
ParamValue ParamValue::CreateBoolParamValue(bool value) { return ToParamValue({QString(), ParamType::Bool, QString(), value, 0}); }
ParamValue ParamValue::CreateDoubleParamValue(double value) { return ToParamValue({QString(), ParamType::Double, QString(), false, value}); }
ParamValue ParamValue::CreateIntParamValue(qint64 value)
{
    return ToParamValue({QString(), ParamType::Int, QString(), false, double(value)});
}

// Fills every field whatever the type is, so a caller may read any of them. The integer is cut
// from the stored double: a number of 2.7 gives `DoubleValue` 2.7 and `IntValue` 2.
ParamValue ToParamValue(const ParameterData& parameter)
{
    ParamValue value;
    value.Type = parameter.type;
    value.StringValue = ParameterText(parameter);
    value.BoolValue = parameter.boolean;
    value.DoubleValue = parameter.number;
    value.IntValue = qint64(parameter.number);
    return value;
}

// Reads only the field that belongs to `Type`; the others stay at their defaults. A Double value
// with a changed `StringValue` therefore still stores its `DoubleValue`.
ParameterData ToParameterData(const QString& name, const ParamValue& value)
{
    ParameterData parameter;
    parameter.name = name;
    parameter.type = value.Type;
    switch (value.Type) {
    case ParamType::Text: parameter.text = value.StringValue; break;
    case ParamType::Bool: parameter.boolean = value.BoolValue; break;
    case ParamType::Double: parameter.number = value.DoubleValue; break;
    case ParamType::Int: parameter.number = double(value.IntValue); break;
    }
    return parameter;
}

QList<ParameterData>* ParametersOf(ModelData& model, qint64 feature)
{
    if (!feature)
        return &model.parameters;
    ComponentData* component = FindById(model.components, feature);
    return component ? &component->parameters : nullptr;
}

// The name must match exactly, including case. A missing name is an empty optional and not a
// failure.
Result<std::optional<Parameter>> GetParameter(const std::shared_ptr<Link>& link, const QString& model, qint64 feature,
                                              QList<ParameterData>& parameters, const QString& name)
{
    for (const ParameterData& parameter : parameters) {
        if (parameter.name == name)
            return std::optional<Parameter>(Parameter(link, model, feature, name));
    }
    return std::optional<Parameter>();
}

// A vanished component and a missing name both end as `kDeleted`. The pointers lead into the
// session's own model data, so edits through them change the model directly.
Result<std::pair<OpenModel*, QList<ParameterData>*>> Parameter::Data(const char* member) const
{
    auto model = Enter(QStringLiteral("Parameter.") + QLatin1String(member));
    if (!model)
        return model.Error();
    QList<ParameterData>* parameters = ParametersOf(model.Value()->data, m_id);
    const bool present = parameters && std::any_of(parameters->begin(), parameters->end(),
                                                   [this](const ParameterData& parameter) { return parameter.name == m_name; });
    if (!present)
        return Failure(cadsession::kDeleted);
    return std::pair{model.Value(), parameters};
}

Result<QString> Parameter::Name() const { return Once(Data("Name"), m_name); }

Result<ParamValue> Parameter::Value() const
{
    auto data = Data("Value");
    if (!data)
        return data.Error();
    for (const ParameterData& parameter : *data.Value().second) {
        if (parameter.name == m_name)
            return ToParamValue(parameter);
    }
    return Failure(cadsession::kDeleted);
}

Status Parameter::Value(const ParamValue& value) const
{
    auto data = Data("SetValue");
    if (!data)
        return data.Error();
    for (ParameterData& parameter : *data.Value().second) {
        if (parameter.name != m_name)
            continue;
        const ParameterData changed = ToParameterData(m_name, value);
        // Writing an equal value succeeds without marking the model as changed. The comparison
        // covers the type too, so Int 2 over Double 2 counts as a change.
        if (changed == parameter)
            return Success();
        parameter = changed;
        m_session->ContentChanged(*data.Value().first);
        return Success();
    }
    return Failure(cadsession::kDeleted);
}

Status Parameter::Delete() const
{
    auto data = Data("Delete");
    if (!data)
        return data.Error();
    data.Value().second->removeIf([this](const ParameterData& parameter) { return parameter.name == m_name; });
    m_session->ContentChanged(*data.Value().first);
    return Success();
}

} // namespace proe
