#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vantorel {

// What an ad load asks the network for. Built with AdRequest::Builder.
struct AdRequest final {
    // The test-device id of the network's emulator.
    static constexpr const char* TEST_DEVICE_SIMULATOR = "SIMULATOR";

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    std::optional<bool> childDirected; // unset: the network's own default
    std::vector<std::pair<std::string, std::string>> extras; // in the order added, keys unique

    class Builder;
};

class AdRequest::Builder final {
public:
    // Serve test ads to this device.
    Builder& AddTestDevice(std::string deviceId);
    // Tell the network what the app is about.
    Builder& AddKeyword(std::string keyword);
    // Whether the request is to be treated as directed at children.
    Builder& TagForChildDirectedTreatment(bool childDirected);
    // A network parameter; a key added again takes the later value.
    Builder& AddExtra(std::string key, std::string value);
    // The request as built so far.
    [[nodiscard]] AdRequest Build() const { return request; }

private:
    AdRequest request;
};

} // namespace Vantorel
