#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <string_view>

// Every icon the kit can show, listed once: the enumeration and the names are
// made from it, and scripts/gen_icon_tables.py reads it to check the icon tables.
// A value's number is its position here. A name that is a C++ keyword carries a
// trailing underscore ("export_"), which is not part of the name.
// clang-format off
#define ZR_ICONS_LIST(X) \
  X(abc) X(add) X(anchorCenterBottom) X(anchorCenterCenter) X(anchorCenterTop) X(anchorHCenter) \
  X(anchorHLeft) X(anchorHRight) X(anchorLeftBottom) X(anchorLeftCenter) X(anchorLeftTop) \
  X(anchorRightBottom) X(anchorRightCenter) X(anchorRightTop) X(anchorVBottom) X(anchorVCenter) \
  X(anchorVTop) X(application) X(applications) X(arrangeAllDown) X(arrangeAllUp) \
  X(arrangeBottom) X(arrangeDownward) X(arrangeTop) X(arrangeUpward) X(arrowLeft) X(arrowRight) \
  X(aspectRatio) X(bleed) X(blocked) X(bugReport) X(campaign) X(chart) X(chat) X(chatMessage) \
  X(check) X(checkboxChecked) X(checkboxUnchecked) X(chevronsLeft) X(chevronsRight) X(children) \
  X(clear) X(close) X(cloudUpload) X(collapseAll) X(confirm) X(contract) X(copy) X(create) \
  X(cropmarksOff) X(cropmarksOn) X(customer) X(darkMode) X(dashboard) X(dataArray) \
  X(dataObject) X(decrement) X(devices) X(diskFull) X(distribution) X(distributionBlack) \
  X(distributionBlackColumns) X(distributionBlackRows) X(distributionColumns) \
  X(distributionRows) X(dna) X(down) X(dropDown) X(duplicate) X(edit) X(error) X(expand) \
  X(expandAll) X(export_) X(eyeOff) X(eyeOn) X(facingHeadToFoot) X(facingHeadToHead) \
  X(facingSideBySide) X(facingWideHeadToFoot) X(facingWideHeadToHead) X(facingWideSideBySide) \
  X(fastForward) X(fastRewind) X(fieldSelect) X(file) X(fileContent) X(fileDownload) X(filePdf) \
  X(fileSystem) X(fileUpload) X(firstPage) X(flowdirectionHorizontal) X(flowdirectionVertical) \
  X(flowstartBottomLeft) X(flowstartBottomRight) X(flowstartGridBottomLeft) \
  X(flowstartGridBottomRight) X(flowstartGridTopLeft) X(flowstartGridTopRight) \
  X(flowstartTopLeft) X(flowstartTopRight) X(focus) X(folder) X(folderCheck) X(folderDownload) \
  X(folderLock) X(folderPen) X(folderSync) X(formatAlignCenter) X(formatAlignJustify) \
  X(formatAlignLeft) X(formatAlignRight) X(formatBold) X(formatColorBackground) \
  X(formatColorForeground) X(formatItalic) X(formatOverline) X(formatStrikethrough) \
  X(formatUnderline) X(fullscreen) X(harddisk) X(history) X(hourglass) X(image) X(imageFailed) \
  X(imagebank) X(import) X(importExport) X(impositionBottom) X(impositionCenter) \
  X(impositionCenterBottom) X(impositionCenterCenter) X(impositionCenterTop) X(impositionLeft) \
  X(impositionLeftBottom) X(impositionLeftCenter) X(impositionLeftTop) X(impositionRight) \
  X(impositionRightBottom) X(impositionRightCenter) X(impositionRightTop) X(impositionTop) \
  X(increment) X(info) X(interspace) X(interspaceHorizontal) X(interspaceVertical) X(key) \
  X(keyComma) X(keyEnter) X(keySpace) X(knowledgeBase) X(lastPage) X(layers) X(lightMode) \
  X(lineEast) X(lineNorth) X(lineNorthEast) X(lineSouthEast) X(list) X(listFilter) \
  X(locationBigLeftRight) X(locationBigTopBottom) X(locationLeftRight) \
  X(locationLightLeftRight) X(locationLightNone) X(locationLightTopBottom) X(locationNone) \
  X(locationTopBottom) X(lockClose) X(lockOpen) X(login) X(logout) X(mail) X(menu) X(messages) \
  X(metadata) X(minus) X(more) X(moveCopy) X(moveOneRight) X(next) X(notOk) X(ok) \
  X(onetwothree) X(openExternal) X(orientateEast) X(orientateNorth) X(orientateSouth) \
  X(orientateWest) X(overline) X(overwrite) X(pageboxes) X(pageboxesNo) X(palette) X(paste) \
  X(pause) X(play) X(plus) X(positionLandscape) X(positionPortrait) X(previous) X(packageSite) \
  X(publish) X(questionAnswer) X(queue) X(radioButtonChecked) X(radioButtonUnchecked) X(redo) \
  X(reformat) X(refresh) X(remove) X(rename) X(restore) X(rotateLeft) X(rotateRight) X(save) \
  X(savePdf) X(scanner) X(search) X(server) X(serverOffline) X(services) X(settings) \
  X(shapeBlank) X(shapeCircle) X(shapeContainer) X(shapeEllipse) X(shapeGrid) X(shapeGroup) \
  X(shapeImage) X(shapeLine) X(shapeNone) X(shapePage) X(shapePlaceholder) X(shapeRectangle) \
  X(shapeText) X(shapeTriangle) X(shoppingBasket) X(shoppingCart) X(shoppingCartAdd) X(skip) \
  X(straighten) X(subscript) X(superscript) X(swap) X(toggle) X(tool) X(touchUp) X(transform) \
  X(trash) X(typeDoubleSided) X(typeSingleSided) X(undo) X(ungroup) X(up) X(user) X(userGroup) \
  X(userSettings) X(users) X(validate) X(valueAdd) X(valueAddDiap) X(valueSubtract) \
  X(valueSubtractDiap) X(verticalAlignBottom) X(verticalAlignCenter) X(verticalAlignTop) \
  X(vertx) X(viewList) X(viewPreview) X(viewTable) X(viewTile) X(viewUnhandled) X(warning) \
  X(warningDiap) X(webServer) X(zoomIn) X(zoomOut) X(zoomToggle)
// clang-format on

// One icon of the kit; drawn by ZRIcon from the vector table or the glyph
// table. Values are numbered from 0 in list order.
enum class ZRIcons : unsigned short {
#define ZR_ICONS_ENUMERATOR(name) name,
  ZR_ICONS_LIST(ZR_ICONS_ENUMERATOR)
#undef ZR_ICONS_ENUMERATOR
};

namespace ZRIconsInfo {

#define ZR_ICONS_COUNT_ONE(name) +1
// How many values ZRIcons has.
inline constexpr std::size_t count = 0 ZR_ICONS_LIST(ZR_ICONS_COUNT_ONE);
#undef ZR_ICONS_COUNT_ONE

// Every value, in enumeration order.
const std::array<ZRIcons, count>& all();

// The value's name ("cloudUpload", "export"); empty for a number outside the
// enumeration. Points into static data.
std::string_view name(ZRIcons icon);

}  // namespace ZRIconsInfo

// The text form: "ZRIcons." followed by the value's name ("ZRIcons.darkMode").
QString toString(ZRIcons icon);
