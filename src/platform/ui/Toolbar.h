#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectControl.h"

#include <memory>
#include <string>
#include <vector>

class Picture;
class Toolbar;
struct ToolItemPrivate;
struct ToolbarPrivate;

// One item of a toolbar. Its values may change at any time, before or after it is appended.
class ToolItem {
public:
    ToolItem();
    ToolItem(const ToolItem&) = delete;
    ToolItem& operator=(const ToolItem&) = delete;
    virtual ~ToolItem();

    std::string Name() const;
    void setName(const std::string& name);
    std::string Caption() const;
    void setCaption(const std::string& caption);
    std::string HelpTag() const;
    void setHelpTag(const std::string& helpTag);
    // A disabled item is greyed and raises no Action.
    bool Enabled() const;
    void setEnabled(bool enabled);

protected:
    friend struct ToolItemPrivate;
    std::unique_ptr<ToolItemPrivate> d;
};

class ToolButton : public ToolItem {
public:
    // 0 push button; 5 fixed space: an empty gap, no caption, no icon, never clicked.
    static constexpr int kPushButton = 0;
    static constexpr int kFixedSpace = 5;

    ToolButton();
    ~ToolButton() override;

    int Style() const;
    void setStyle(int style);
    // nullptr: no icon.
    std::shared_ptr<Picture> Icon() const;
    void setIcon(std::shared_ptr<Picture> icon);
};

// The window's toolbar. It sits in the window's toolbar area, has no position of its own and
// shows each button's caption under its icon.
class Toolbar : public RectControl {
public:
    Toolbar();
    ~Toolbar() override;

    void Append(std::shared_ptr<ToolItem> item);
    int Count() const;
    // nullptr for an index out of range.
    std::shared_ptr<ToolItem> Item(int index) const;

    // Clicks the item as the user would: raises Action unless the item is disabled or a
    // spacer.
    void click(const std::shared_ptr<ToolItem>& item);

    void attach(Window* window, std::string name) override;
    void setProperty(std::string_view name, const PropertyValue& value) override;

    Event<void(Toolbar&, ToolItem&)> Action;

protected:
    bool placedInContent() const override { return false; }

private:
    friend struct ToolItemPrivate;
    // Brings the toolkit's items up to date with the tool items.
    void refreshItems();

    std::unique_ptr<ToolbarPrivate> d;
};
