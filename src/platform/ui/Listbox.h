#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectControl.h"

#include <initializer_list>
#include <string>
#include <vector>

class Graphics;
struct ListboxPrivate;

// A list of rows of text cells with optional column headings. The user sorts the rows by
// clicking a heading.
class Listbox : public RectControl {
public:
    Listbox();
    ~Listbox() override;

    int ColumnCount() const;
    void setColumnCount(int count);
    bool HasHeading() const;
    void setHasHeading(bool hasHeading);
    std::string Heading(int column) const;
    void setHeading(int column, const std::string& heading);
    // With headings: the headings separated by tabs. Without: initial rows, one per line,
    // cells separated by tabs.
    std::string InitialValue() const;
    void setInitialValue(const std::string& value);
    // 0 single, 1 multiple.
    int SelectionType() const;
    void setSelectionType(int type);
    // 0 none, anything else a thin line.
    int GridLinesHorizontal() const;
    void setGridLinesHorizontal(int style);
    int GridLinesVertical() const;
    void setGridLinesVertical(int style);

    // Adds a row at the end; cells beyond the column count are kept but not shown.
    void AddRow(const std::vector<std::string>& cells);
    void AddRow(std::initializer_list<std::string> cells);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    // The index of the row added last; -1 when none was added since the list was emptied.
    int LastIndex() const;

    // Rows and columns count from 0; an index out of range raises OutOfBoundsException.
    std::string Cell(int row, int column) const;
    void setCell(int row, int column, const std::string& text);

    bool Selected(int row) const;
    void setSelected(int row, bool selected);
    int SelCount() const;
    // The first selected row, -1 for none. Setting selects that row alone; -1 clears the
    // selection.
    int ListIndex() const;
    void setListIndex(int index);

    // Sorts by a column as a click on its heading does; ascending when direction >= 0.
    void Sort(int column, int direction = 1);

    void setProperty(std::string_view name, const PropertyValue& value) override;

    // The selection changed. Raised from the event loop once per batch of changes, whoever
    // made them: selecting many rows from code gives one Change after the code returns.
    Event<void(Listbox&)> Change;
    // Orders two rows for a sort by column. Returning true means the handler set result
    // (negative, 0, positive); false leaves the order to the text of the cells.
    Event<bool(Listbox&, int row1, int row2, int column, int& result)> CompareRows;
    // Before a cell's content is drawn, with a context covering the cell. Returning true means
    // the handler drew the whole background, selection highlight included.
    Event<bool(Listbox&, ::Graphics&, int row, int column)> CellBackgroundPaint;

private:
    void raiseChangeSoon();

    std::unique_ptr<ListboxPrivate> d;
};
