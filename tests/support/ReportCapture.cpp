#include "ReportCapture.h"

ReportCapture::ReportCapture(bool printAccepted)
{
    m_previous = report::setOutputHook([this, printAccepted](const report::Document& d, report::Output o) {
        m_captured.push_back({o, d});
        return o == report::Output::Preview || printAccepted;
    });
}

ReportCapture::~ReportCapture()
{
    report::setOutputHook(std::move(m_previous));
}
