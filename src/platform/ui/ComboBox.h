#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectControl.h"

#include <string>

struct ComboBoxPrivate;

// An editable text with a list of rows to choose from. Changing the rows never changes the
// text.
class ComboBox : public RectControl {
public:
    ComboBox();
    ~ComboBox() override;

    std::string Text() const;
    void setText(const std::string& text);

    void AddRow(const std::string& row);
    void DeleteAllRows();
    int ListCount() const;
    std::string List(int row) const;
    // The row whose text the combo box shows, -1 for none. Setting a row index shows that
    // row's text; -1 leaves the text alone.
    int ListIndex() const;
    void setListIndex(int index);
    // The initial rows, one per line. Setting it replaces all rows.
    std::string InitialValue() const;
    void setInitialValue(const std::string& value);

    void setProperty(std::string_view name, const PropertyValue& value) override;

    // The text changed: typed, chosen from the rows, or set from code.
    Event<void(ComboBox&)> TextChanged;

private:
    std::unique_ptr<ComboBoxPrivate> d;
};
