#pragma once
// A device on the main window (offscreen under CTest) that draws in pixel coordinates: x right,
// y down, whole numbers on pixel centres, no culling or lighting. The tests read back what they
// drew with grab().
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/d3d/D3D8.h"
#include "platform/d3dx/D3DX8Math.h"
#include "platform/window/MainWindow.h"

class PixelDeviceTest : public testing::Test {
 protected:
  void openDevice(int width, int height) {
    w = width;
    h = height;
    ASSERT_NE(platform::createMainWindow("test", w, h, false), nullptr);
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = w;
    pp.BackBufferHeight = h;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.Windowed = true;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, platform::mainWindow(), D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                &dev),
              D3D_OK);
    D3DXMATRIX ortho, id;
    D3DXMatrixOrthoOffCenterLH(&ortho, 0, static_cast<float>(w), static_cast<float>(h), 0, 0, 1);
    D3DXMatrixIdentity(&id);
    dev->SetTransform(D3DTS_PROJECTION, &ortho);
    dev->SetTransform(D3DTS_VIEW, &id);
    dev->SetTransform(D3DTS_WORLD, &id);
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    dev->SetRenderState(D3DRS_LIGHTING, 0);
  }
  void TearDown() override {
    if (dev) dev->Release();
    if (d3d) d3d->Release();
    platform::destroyMainWindow();
  }
  std::vector<uint32_t> grab() {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    EXPECT_TRUE(dev->readBackBuffer(reinterpret_cast<BYTE*>(px.data()), w * 4));
    return px;
  }

  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* dev = nullptr;

 private:
  int w = 0, h = 0;
};
