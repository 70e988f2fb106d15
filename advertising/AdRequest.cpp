/*
 * Collects the parts of an ad request one call at a time. Each method changes the builder's own
 * request and returns the builder, so calls can be chained until Build copies the result out.
 */
#include "advertising/AdRequest.h"

#include <algorithm>

namespace Vantorel {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId)
{
    request.testDevices.push_back(std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword)
{
    request.keywords.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected)
{
    request.childDirected = childDirected;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value)
{
    auto& extras = request.extras;
    const auto it = std::find_if(extras.begin(), extras.end(), [&key](const auto& extra) { return extra.first == key; });
    // Adding "a", "b" and then "a" again leaves two entries: "a" keeps its first place and gets
    // the new value.
    if (it != extras.end()) {
        it->second = std::move(value);
    } else {
        extras.emplace_back(std::move(key), std::move(value));
    }
    return *this;
}

} // namespace Vantorel
