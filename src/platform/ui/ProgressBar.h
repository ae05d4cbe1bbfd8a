#pragma once

#include "platform/ui/RectControl.h"

struct ProgressBarPrivate;

class ProgressBar : public RectControl {
public:
    ProgressBar();
    ~ProgressBar() override;

    int Maximum() const;
    void setMaximum(int maximum);
    // Kept between 0 and Maximum. With Maximum 0 the bar has no scale and shows only that work
    // goes on; the value stays as it was and reads back (a value set meanwhile is kept too).
    int Value() const;
    void setValue(int value);

    void setProperty(std::string_view name, const PropertyValue& value) override;

private:
    std::unique_ptr<ProgressBarPrivate> d;
};
