#pragma once

#include "platform/core/Event.h"
#include "platform/ui/RectControl.h"

#include <string>

struct TabPanelPrivate;

// Pages with tabs. Controls inside it name it as InitialParent and their page, counted from 1,
// as TabPanelIndex; they show only while their page is shown.
class TabPanel : public RectControl {
public:
    TabPanel();
    ~TabPanel() override;

    // The page captions separated by carriage returns.
    std::string TabDefinition() const;
    void setTabDefinition(const std::string& definition);
    int PanelCount() const;
    // The page shown, from 0.
    int Value() const;
    void setValue(int page);

    void setProperty(std::string_view name, const PropertyValue& value) override;

    // Raised once, when the window that holds the panel has finished creating its controls.
    Event<void(TabPanel&)> Open;
    Event<void(TabPanel&)> Change;

    void raiseOpenEvent() override;

protected:
    bool showsPage(int page) const override;

private:
    std::unique_ptr<TabPanelPrivate> d;
};
