/*
 * Stands in for the device and the debug log in memory: queries return public fields that a test
 * can set beforehand, while requests only append to a list or raise a counter.
 */
#pragma once
#include <string>
#include <vector>

#include "interfaces/debug_log.hpp"
#include "interfaces/device.hpp"

namespace pikuro {

// A device whose answers the test sets, recording what the game asks of it.
class scripted_device : public device {
public:
    std::string language_code = "en";
    std::string id = "0123456789ABCDEF0123456789ABCDEF";
    // In call order, with repeats kept.
    std::vector<std::string> opened, shared;
    int age_checks = 0, display_settings = 0;

    std::string language() const override { return language_code; }
    std::string device_id() const override { return id; }
    // Keeps the address alone; the other two strings are dropped, so a test can't check them here.
    void open_url(const std::string& url, const std::string&, const std::string&) override {
        opened.push_back(url);
    }
    void share(const std::string& text) override { shared.push_back(text); }
    storefront store_kind = storefront::phone_store;
    bool copies = false;
    std::string page;
    storefront store() const override { return store_kind; }
    bool share_copies() const override { return copies; }
    std::string page_address() const override { return page; }
    void age_check() override { ++age_checks; }
    // Only counted: no window changes, so a test sees how often it was asked for.
    void set_display_mode() override { ++display_settings; }
};

// A debug log kept in memory.
class memory_log : public debug_log {
public:
    std::vector<std::string> lines;
    void line(const std::string& text) override { lines.push_back(text); }
};

}  // namespace pikuro
