#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <map>

// A control array: widgets of one kind under one name, addressed by index and
// grown at run time. Element i is named "<name>(i)" so it can be found by name.
template <typename Widget>
class ControlArray {
public:
    explicit ControlArray(QString name = QString()) : name_(std::move(name)) {}

    const QString& name() const { return name_; }

    Widget* add(int index, QWidget* parent)
    {
        auto* widget = new Widget(parent);
        widget->setObjectName(elementName(index));
        elements_[index] = widget;
        return widget;
    }
    void adopt(int index, Widget* widget)
    {
        widget->setObjectName(elementName(index));
        elements_[index] = widget;
    }
    Widget* at(int index) const
    {
        const auto it = elements_.find(index);
        return it == elements_.end() ? nullptr : it->second.data();
    }
    Widget* operator()(int index) const { return at(index); }
    bool contains(int index) const { return at(index) != nullptr; }
    int count() const { return static_cast<int>(elements_.size()); }
    int upperBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    const std::map<int, QPointer<Widget>>& elements() const { return elements_; }

    QString elementName(int index) const { return name_ + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'); }

private:
    QString name_;
    std::map<int, QPointer<Widget>> elements_;
};

// A control's Tag, kept as a dynamic property.
void setTag(QObject* control, const QString& tag);
QString tagOf(const QObject* control);

// Parses "name(i)" into its name and index; index -1 when the name has none.
struct ControlName {
    QString name;
    int index = -1;
};
ControlName parseControlName(const QString& objectName);
