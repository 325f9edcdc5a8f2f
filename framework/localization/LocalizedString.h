#pragma once

#include <string>

#include "framework/core/Info.h"

namespace Fenn {

// A label that shows the translation of its key and follows language (and, with _useToken, token)
// changes. An empty key leaves the label as it is; a key without a translation shows the key.
class LocalizedString : public Info {
public:
    // Set by the scene builder.
    std::string _key;
    bool _useToken = false;

    // Shows another key at once. Which notifications it follows changes only at the next enable.
    void SetKey(std::string key, bool useToken);

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;
};

}  // namespace Fenn
