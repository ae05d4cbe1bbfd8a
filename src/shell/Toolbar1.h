#pragma once

#include "platform/ui/Toolbar.h"

#include <memory>

// The main window's toolbar: eight command buttons in three groups parted by spacers. The
// dispatcher picks its command by the clicked item's name.
class Toolbar1 : public Toolbar {
public:
    Toolbar1();
    ~Toolbar1() override;

    // Declared in toolbar order; ToolItem4 stands before ToolItem2 and ToolItem3.
    std::shared_ptr<ToolButton> connect;
    std::shared_ptr<ToolButton> ToolItem1;
    std::shared_ptr<ToolButton> ToolItem4;
    std::shared_ptr<ToolButton> SelectAll;
    std::shared_ptr<ToolButton> SelectNone;
    std::shared_ptr<ToolButton> JPGonly;
    std::shared_ptr<ToolButton> MP4only;
    std::shared_ptr<ToolButton> ToolItem2;
    std::shared_ptr<ToolButton> ToolItem3;
    std::shared_ptr<ToolButton> Import;
    std::shared_ptr<ToolButton> DestFolder;
    std::shared_ptr<ToolButton> Settings;

private:
    void Constructor();
};
