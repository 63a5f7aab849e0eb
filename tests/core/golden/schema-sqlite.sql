-- The system database

CREATE TABLE "CompanyMaster" (
  "Initial" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CompanyMaster_Initial_len" CHECK (length("Initial") <= 4),
  "CompDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CompanyMaster_CompDesc_len" CHECK (length("CompDesc") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Mobile_len" CHECK (length("Mobile") <= 15),
  "Email" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Email_len" CHECK (length("Email") <= 25),
  "Pan" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Pan_len" CHECK (length("Pan") <= 15),
  "Drive" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Drive_len" CHECK (length("Drive") <= 1),
  "StartDate" TEXT NOT NULL,
  "EndDate" TEXT NOT NULL,
  CONSTRAINT "pk_CompanyMaster" PRIMARY KEY ("Initial"),
  CONSTRAINT "uq_CompanyMaster_1" UNIQUE ("CompDesc")
);

CREATE TABLE "DocPrinting" (
  "Source" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "DocPrinting_Source_len" CHECK (length("Source") <= 5),
  "DesignDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "DocPrinting_DesignDesc_len" CHECK (length("DesignDesc") <= 100),
  "PDefault" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "DocPrinting_PDefault_len" CHECK (length("PDefault") <= 1)
);

CREATE TABLE "UserMaster" (
  "UserName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "UserMaster_UserName_len" CHECK (length("UserName") <= 25),
  "UserDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "UserMaster_UserDesc_len" CHECK (length("UserDesc") <= 50),
  "UserType" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "UserMaster_UserType_len" CHECK (length("UserType") <= 25),
  "StartDate" TEXT NOT NULL,
  "EndDate" TEXT NOT NULL,
  "Pws" TEXT COLLATE NOCASE CONSTRAINT "UserMaster_Pws_len" CHECK (length("Pws") <= 128),
  CONSTRAINT "pk_UserMaster" PRIMARY KEY ("UserName"),
  CONSTRAINT "uq_UserMaster_1" UNIQUE ("UserDesc")
);

CREATE TABLE "UserGroupMnu" (
  "UserGrp" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "UserGroupMnu_UserGrp_len" CHECK (length("UserGrp") <= 25),
  "MnuName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "UserGroupMnu_MnuName_len" CHECK (length("MnuName") <= 50),
  "MnuCaption" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "UserGroupMnu_MnuCaption_len" CHECK (length("MnuCaption") <= 50),
  "MnuIndex" INTEGER
);

CREATE TABLE "UserGroupModuleRights" (
  "UserGrp" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "UserGroupModuleRights_UserGrp_len" CHECK (length("UserGrp") <= 25),
  "FormName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "UserGroupModuleRights_FormName_len" CHECK (length("FormName") <= 50),
  "ModuleType" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "UserGroupModuleRights_ModuleType_len" CHECK (length("ModuleType") <= 50),
  "MNew" INTEGER,
  "MEdit" INTEGER,
  "MDelete" INTEGER
);

CREATE TABLE "CompanyRights" (
  "UserName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CompanyRights_UserName_len" CHECK (length("UserName") <= 25),
  "CompanyName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CompanyRights_CompanyName_len" CHECK (length("CompanyName") <= 100)
);

CREATE TABLE "RecordStamp" (
  "TableName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "RecordStamp_TableName_len" CHECK (length("TableName") <= 50),
  "RecordKey" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "RecordStamp_RecordKey_len" CHECK (length("RecordKey") <= 100),
  "Stamp" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "RecordStamp_Stamp_len" CHECK (length("Stamp") <= 20),
  CONSTRAINT "pk_RecordStamp" PRIMARY KEY ("TableName", "RecordKey")
);

CREATE TABLE "SystemVersion" (
  "Databaseversion" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemVersion_Databaseversion_len" CHECK (length("Databaseversion") <= 5)
);

-- A company database

CREATE TABLE "CompanyMaster" (
  "Initial" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CompanyMaster_Initial_len" CHECK (length("Initial") <= 4),
  "CompDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CompanyMaster_CompDesc_len" CHECK (length("CompDesc") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Mobile_len" CHECK (length("Mobile") <= 15),
  "Email" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Email_len" CHECK (length("Email") <= 25),
  "Pan" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Pan_len" CHECK (length("Pan") <= 15),
  "Drive" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Drive_len" CHECK (length("Drive") <= 1),
  "StartDate" TEXT NOT NULL,
  "EndDate" TEXT NOT NULL,
  "BackupPath" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_BackupPath_len" CHECK (length("BackupPath") <= 265),
  "Logo" BLOB,
  "IRDUserName" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_IRDUserName_len" CHECK (length("IRDUserName") <= 50),
  "IRDPassword" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_IRDPassword_len" CHECK (length("IRDPassword") <= 50),
  "Databaseversion" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_Databaseversion_len" CHECK (length("Databaseversion") <= 5),
  "FisicalYear" TEXT COLLATE NOCASE CONSTRAINT "CompanyMaster_FisicalYear_len" CHECK (length("FisicalYear") <= 25),
  CONSTRAINT "pk_CompanyMaster" PRIMARY KEY ("Initial"),
  CONSTRAINT "uq_CompanyMaster_1" UNIQUE ("CompDesc")
);

CREATE TABLE "Log" (
  "Id" INTEGER,
  "LogType" TEXT COLLATE NOCASE CONSTRAINT "Log_LogType_len" CHECK (length("LogType") <= 50),
  "UserName" TEXT COLLATE NOCASE CONSTRAINT "Log_UserName_len" CHECK (length("UserName") <= 100),
  "KeyValue" TEXT COLLATE NOCASE CONSTRAINT "Log_KeyValue_len" CHECK (length("KeyValue") <= 100),
  "DataContent" TEXT COLLATE NOCASE,
  "CreateDate" TEXT
);

CREATE TRIGGER "Log_Id_identity" AFTER INSERT ON "Log" FOR EACH ROW WHEN NEW."Id" IS NULL BEGIN UPDATE "Log" SET "Id" = (SELECT COALESCE(MAX("Id"), 0) + 1 FROM "Log") WHERE rowid = NEW.rowid; END;

CREATE TABLE "AccountGroup" (
  "GrpCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "AccountGroup_GrpCode_len" CHECK (length("GrpCode") <= 15),
  "GrpDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "AccountGroup_GrpDesc_len" CHECK (length("GrpDesc") <= 50),
  "GrpShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "AccountGroup_GrpShortName_len" CHECK (length("GrpShortName") <= 15),
  "GrpSchedule" TEXT COLLATE NOCASE CONSTRAINT "AccountGroup_GrpSchedule_len" CHECK (length("GrpSchedule") <= 2),
  "PrimaryGrp" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "AccountGroup_PrimaryGrp_len" CHECK (length("PrimaryGrp") <= 15),
  CONSTRAINT "pk_AccountGroup" PRIMARY KEY ("GrpCode"),
  CONSTRAINT "uq_AccountGroup_1" UNIQUE ("GrpDesc"),
  CONSTRAINT "uq_AccountGroup_2" UNIQUE ("GrpShortName")
);

CREATE TABLE "AccountSubGroup" (
  "SGrpCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "AccountSubGroup_SGrpCode_len" CHECK (length("SGrpCode") <= 15),
  "SGrpDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "AccountSubGroup_SGrpDesc_len" CHECK (length("SGrpDesc") <= 50),
  "SGrpShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "AccountSubGroup_SGrpShortName_len" CHECK (length("SGrpShortName") <= 15),
  "GrpCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "AccountSubGroup_GrpCode_len" CHECK (length("GrpCode") <= 15),
  CONSTRAINT "pk_AccountSubGroup" PRIMARY KEY ("SGrpCode"),
  CONSTRAINT "uq_AccountSubGroup_1" UNIQUE ("SGrpDesc"),
  CONSTRAINT "uq_AccountSubGroup_2" UNIQUE ("SGrpShortName"),
  CONSTRAINT "fk_AccountSubGroup_1" FOREIGN KEY ("GrpCode") REFERENCES "AccountGroup" ("GrpCode")
);

CREATE TABLE "Area" (
  "AreaCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Area_AreaCode_len" CHECK (length("AreaCode") <= 15),
  "AreaDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Area_AreaDesc_len" CHECK (length("AreaDesc") <= 50),
  "AreaShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Area_AreaShortName_len" CHECK (length("AreaShortName") <= 15),
  CONSTRAINT "pk_Area" PRIMARY KEY ("AreaCode"),
  CONSTRAINT "uq_Area_1" UNIQUE ("AreaDesc"),
  CONSTRAINT "uq_Area_2" UNIQUE ("AreaShortName")
);

CREATE TABLE "Agent" (
  "AgentCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Agent_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "AgentDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Agent_AgentDesc_len" CHECK (length("AgentDesc") <= 50),
  "AgentShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Agent_AgentShortName_len" CHECK (length("AgentShortName") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "Agent_Country_len" CHECK (length("Country") <= 25),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "Agent_Address_len" CHECK (length("Address") <= 25),
  "TelNo" TEXT COLLATE NOCASE CONSTRAINT "Agent_TelNo_len" CHECK (length("TelNo") <= 15),
  "Fax" TEXT COLLATE NOCASE CONSTRAINT "Agent_Fax_len" CHECK (length("Fax") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "Agent_Mobile_len" CHECK (length("Mobile") <= 15),
  "Email" TEXT COLLATE NOCASE CONSTRAINT "Agent_Email_len" CHECK (length("Email") <= 25),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "Agent_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  CONSTRAINT "pk_Agent" PRIMARY KEY ("AgentCode"),
  CONSTRAINT "uq_Agent_1" UNIQUE ("AgentDesc"),
  CONSTRAINT "uq_Agent_2" UNIQUE ("AgentShortName")
);

CREATE TABLE "Currency" (
  "CurrCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Currency_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Currency_CurrDesc_len" CHECK (length("CurrDesc") <= 50),
  "CurrShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Currency_CurrShortName_len" CHECK (length("CurrShortName") <= 5),
  "CurrRate" REAL,
  "CurrUnit" TEXT COLLATE NOCASE CONSTRAINT "Currency_CurrUnit_len" CHECK (length("CurrUnit") <= 5),
  CONSTRAINT "pk_Currency" PRIMARY KEY ("CurrCode"),
  CONSTRAINT "uq_Currency_1" UNIQUE ("CurrDesc"),
  CONSTRAINT "uq_Currency_2" UNIQUE ("CurrShortName")
);

CREATE TABLE "CurrencyRate" (
  "CurrCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CurrencyRate_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "FxDate" TEXT NOT NULL,
  "FxMiti" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CurrencyRate_FxMiti_len" CHECK (length("FxMiti") <= 10),
  "LocalRate" REAL,
  "FCSalesRate" REAL,
  "FCBuyRate" REAL,
  CONSTRAINT "fk_CurrencyRate_1" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode")
);

CREATE TABLE "GeneralLedger" (
  "GlCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "GeneralLedger_GlCode_len" CHECK (length("GlCode") <= 15),
  "GlDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "GeneralLedger_GlDesc_len" CHECK (length("GlDesc") <= 64),
  "GlShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "GeneralLedger_GlShortName_len" CHECK (length("GlShortName") <= 15),
  "Catagory" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "GeneralLedger_Catagory_len" CHECK (length("Catagory") <= 15),
  "GrpCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "GeneralLedger_GrpCode_len" CHECK (length("GrpCode") <= 15),
  "SGrpCode" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_SGrpCode_len" CHECK (length("SGrpCode") <= 15),
  "AreaCode" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_AreaCode_len" CHECK (length("AreaCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "SubLedger" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_SubLedger_len" CHECK (length("SubLedger") <= 1),
  "DocumentAdj" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_DocumentAdj_len" CHECK (length("DocumentAdj") <= 1),
  "CreditType" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_CreditType_len" CHECK (length("CreditType") <= 10),
  "CreditDay" INTEGER,
  "CreditLimite" REAL,
  "InterestRate" REAL,
  "Country" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_Country_len" CHECK (length("Country") <= 25),
  "State" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_State_len" CHECK (length("State") <= 25),
  "AddressI" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_AddressI_len" CHECK (length("AddressI") <= 25),
  "AddressII" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_AddressII_len" CHECK (length("AddressII") <= 25),
  "TelNoI" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_TelNoI_len" CHECK (length("TelNoI") <= 15),
  "TelNoII" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_TelNoII_len" CHECK (length("TelNoII") <= 15),
  "Fax" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_Fax_len" CHECK (length("Fax") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_Mobile_len" CHECK (length("Mobile") <= 15),
  "Email" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_Email_len" CHECK (length("Email") <= 25),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PanNo" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_PanNo_len" CHECK (length("PanNo") <= 25),
  "LockBill" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_LockBill_len" CHECK (length("LockBill") <= 1),
  "GlCurrCode" TEXT COLLATE NOCASE CONSTRAINT "GeneralLedger_GlCurrCode_len" CHECK (length("GlCurrCode") <= 15),
  CONSTRAINT "pk_GeneralLedger" PRIMARY KEY ("GlCode"),
  CONSTRAINT "uq_GeneralLedger_1" UNIQUE ("GlDesc"),
  CONSTRAINT "uq_GeneralLedger_2" UNIQUE ("GlShortName"),
  CONSTRAINT "fk_GeneralLedger_1" FOREIGN KEY ("GrpCode") REFERENCES "AccountGroup" ("GrpCode"),
  CONSTRAINT "fk_GeneralLedger_2" FOREIGN KEY ("SGrpCode") REFERENCES "AccountSubGroup" ("SGrpCode"),
  CONSTRAINT "fk_GeneralLedger_3" FOREIGN KEY ("AreaCode") REFERENCES "Area" ("AreaCode"),
  CONSTRAINT "fk_GeneralLedger_4" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_GeneralLedger_5" FOREIGN KEY ("GlCurrCode") REFERENCES "Currency" ("CurrCode")
);

CREATE TABLE "SubLedger" (
  "SlCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SubLedger_SlCode_len" CHECK (length("SlCode") <= 15),
  "SlDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SubLedger_SlDesc_len" CHECK (length("SlDesc") <= 64),
  "SlShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SubLedger_SlShortName_len" CHECK (length("SlShortName") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "SubLedger_Country_len" CHECK (length("Country") <= 25),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "SubLedger_Address_len" CHECK (length("Address") <= 25),
  "TelNo" TEXT COLLATE NOCASE CONSTRAINT "SubLedger_TelNo_len" CHECK (length("TelNo") <= 15),
  "Fax" TEXT COLLATE NOCASE CONSTRAINT "SubLedger_Fax_len" CHECK (length("Fax") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "SubLedger_Mobile_len" CHECK (length("Mobile") <= 15),
  "Email" TEXT COLLATE NOCASE CONSTRAINT "SubLedger_Email_len" CHECK (length("Email") <= 25),
  "GLCode" TEXT COLLATE NOCASE CONSTRAINT "SubLedger_GLCode_len" CHECK (length("GLCode") <= 15),
  CONSTRAINT "pk_SubLedger" PRIMARY KEY ("SlCode"),
  CONSTRAINT "uq_SubLedger_1" UNIQUE ("SlDesc"),
  CONSTRAINT "uq_SubLedger_2" UNIQUE ("SlShortName"),
  CONSTRAINT "fk_SubLedger_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode")
);

CREATE TABLE "ClassSetup" (
  "Segment" INTEGER NOT NULL,
  "ClassSegDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "ClassSetup_ClassSegDesc_len" CHECK (length("ClassSegDesc") <= 15),
  "Lenght" INTEGER,
  CONSTRAINT "pk_ClassSetup" PRIMARY KEY ("Segment"),
  CONSTRAINT "uq_ClassSetup_1" UNIQUE ("ClassSegDesc")
);

CREATE TABLE "Class" (
  "ClassCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Class_ClassCode_len" CHECK (length("ClassCode") <= 15),
  "ClassDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Class_ClassDesc_len" CHECK (length("ClassDesc") <= 50),
  "ClassShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Class_ClassShortName_len" CHECK (length("ClassShortName") <= 5),
  "Segment" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Class_Segment_len" CHECK (length("Segment") <= 1),
  CONSTRAINT "pk_Class" PRIMARY KEY ("ClassCode")
);

CREATE TABLE "ProductSubGroup" (
  "SGrpCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "ProductSubGroup_SGrpCode_len" CHECK (length("SGrpCode") <= 15),
  "SGrpDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "ProductSubGroup_SGrpDesc_len" CHECK (length("SGrpDesc") <= 50),
  "SGrpShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "ProductSubGroup_SGrpShortName_len" CHECK (length("SGrpShortName") <= 15),
  CONSTRAINT "pk_ProductSubGroup" PRIMARY KEY ("SGrpCode"),
  CONSTRAINT "uq_ProductSubGroup_1" UNIQUE ("SGrpDesc"),
  CONSTRAINT "uq_ProductSubGroup_2" UNIQUE ("SGrpShortName")
);

CREATE TABLE "Unit" (
  "UnitCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Unit_UnitCode_len" CHECK (length("UnitCode") <= 15),
  "UnitDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Unit_UnitDesc_len" CHECK (length("UnitDesc") <= 50),
  "UnitShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Unit_UnitShortName_len" CHECK (length("UnitShortName") <= 5),
  CONSTRAINT "pk_Unit" PRIMARY KEY ("UnitCode"),
  CONSTRAINT "uq_Unit_1" UNIQUE ("UnitDesc"),
  CONSTRAINT "uq_Unit_2" UNIQUE ("UnitShortName")
);

CREATE TABLE "Godown" (
  "GodownCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Godown_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "GodownDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Godown_GodownDesc_len" CHECK (length("GodownDesc") <= 50),
  "GodownShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Godown_GodownShortName_len" CHECK (length("GodownShortName") <= 15),
  "City" TEXT COLLATE NOCASE CONSTRAINT "Godown_City_len" CHECK (length("City") <= 25),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "Godown_Address_len" CHECK (length("Address") <= 25),
  "TelNo" TEXT COLLATE NOCASE CONSTRAINT "Godown_TelNo_len" CHECK (length("TelNo") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "Godown_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "Godown_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  CONSTRAINT "pk_Godown" PRIMARY KEY ("GodownCode"),
  CONSTRAINT "uq_Godown_1" UNIQUE ("GodownDesc"),
  CONSTRAINT "uq_Godown_2" UNIQUE ("GodownShortName")
);

CREATE TABLE "CostCenter" (
  "CCCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CostCenter_CCCode_len" CHECK (length("CCCode") <= 15),
  "CCDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CostCenter_CCDesc_len" CHECK (length("CCDesc") <= 50),
  "CCShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CostCenter_CCShortName_len" CHECK (length("CCShortName") <= 15),
  "City" TEXT COLLATE NOCASE CONSTRAINT "CostCenter_City_len" CHECK (length("City") <= 25),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "CostCenter_Address_len" CHECK (length("Address") <= 25),
  "TelNo" TEXT COLLATE NOCASE CONSTRAINT "CostCenter_TelNo_len" CHECK (length("TelNo") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "CostCenter_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "CostCenter_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  CONSTRAINT "pk_CostCenter" PRIMARY KEY ("CCCode"),
  CONSTRAINT "uq_CostCenter_1" UNIQUE ("CCDesc"),
  CONSTRAINT "uq_CostCenter_2" UNIQUE ("CCShortName")
);

CREATE TABLE "SalesBillingTerm" (
  "STCode" INTEGER NOT NULL,
  "STDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_STDesc_len" CHECK (length("STDesc") <= 50),
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_GLCode_len" CHECK (length("GLCode") <= 15),
  "Catagory" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_Catagory_len" CHECK (length("Catagory") <= 1),
  "Rounded" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_Rounded_len" CHECK (length("Rounded") <= 1),
  "Basis" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_Basis_len" CHECK (length("Basis") <= 1),
  "UnitType" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_UnitType_len" CHECK (length("UnitType") <= 1),
  "Sign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_Sign_len" CHECK (length("Sign") <= 1),
  "STType" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_STType_len" CHECK (length("STType") <= 1),
  "STRate" REAL NOT NULL,
  "Formula" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_Formula_len" CHECK (length("Formula") <= 25),
  "SupressZero" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_SupressZero_len" CHECK (length("SupressZero") <= 1),
  "Profitablity" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesBillingTerm_Profitablity_len" CHECK (length("Profitablity") <= 1),
  CONSTRAINT "pk_SalesBillingTerm" PRIMARY KEY ("STCode"),
  CONSTRAINT "uq_SalesBillingTerm_1" UNIQUE ("STDesc"),
  CONSTRAINT "fk_SalesBillingTerm_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode")
);

CREATE TABLE "ProductGroup" (
  "GrpCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "ProductGroup_GrpCode_len" CHECK (length("GrpCode") <= 15),
  "GrpDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "ProductGroup_GrpDesc_len" CHECK (length("GrpDesc") <= 50),
  "GrpShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "ProductGroup_GrpShortName_len" CHECK (length("GrpShortName") <= 15),
  "SalesTermCode" INTEGER,
  CONSTRAINT "pk_ProductGroup" PRIMARY KEY ("GrpCode"),
  CONSTRAINT "uq_ProductGroup_1" UNIQUE ("GrpDesc"),
  CONSTRAINT "uq_ProductGroup_2" UNIQUE ("GrpShortName"),
  CONSTRAINT "fk_ProductGroup_1" FOREIGN KEY ("SalesTermCode") REFERENCES "SalesBillingTerm" ("STCode")
);

CREATE TABLE "PurchaseBillingTerm" (
  "PTCode" INTEGER NOT NULL,
  "PTDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_PTDesc_len" CHECK (length("PTDesc") <= 50),
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_GLCode_len" CHECK (length("GLCode") <= 15),
  "Catagory" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_Catagory_len" CHECK (length("Catagory") <= 1),
  "Rounded" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_Rounded_len" CHECK (length("Rounded") <= 1),
  "Basis" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_Basis_len" CHECK (length("Basis") <= 1),
  "UnitType" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_UnitType_len" CHECK (length("UnitType") <= 1),
  "Sign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_Sign_len" CHECK (length("Sign") <= 1),
  "PTType" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_PTType_len" CHECK (length("PTType") <= 1),
  "PTRate" REAL NOT NULL,
  "Formula" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_Formula_len" CHECK (length("Formula") <= 25),
  "SupressZero" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_SupressZero_len" CHECK (length("SupressZero") <= 1),
  "StockValuation" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseBillingTerm_StockValuation_len" CHECK (length("StockValuation") <= 1),
  CONSTRAINT "pk_PurchaseBillingTerm" PRIMARY KEY ("PTCode"),
  CONSTRAINT "uq_PurchaseBillingTerm_1" UNIQUE ("PTDesc"),
  CONSTRAINT "fk_PurchaseBillingTerm_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode")
);

CREATE TABLE "Product" (
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Product_PCode_len" CHECK (length("PCode") <= 15),
  "PDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Product_PDesc_len" CHECK (length("PDesc") <= 256),
  "PShortName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Product_PShortName_len" CHECK (length("PShortName") <= 15),
  "Catagory" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Product_Catagory_len" CHECK (length("Catagory") <= 1),
  "ValuationMethod" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Product_ValuationMethod_len" CHECK (length("ValuationMethod") <= 1),
  "GrpCode" TEXT COLLATE NOCASE CONSTRAINT "Product_GrpCode_len" CHECK (length("GrpCode") <= 15),
  "SGrpCode" TEXT COLLATE NOCASE CONSTRAINT "Product_SGrpCode_len" CHECK (length("SGrpCode") <= 15),
  "AltUnitCode" TEXT COLLATE NOCASE CONSTRAINT "Product_AltUnitCode_len" CHECK (length("AltUnitCode") <= 15),
  "AltQty" REAL NOT NULL,
  "UnitCode" TEXT COLLATE NOCASE CONSTRAINT "Product_UnitCode_len" CHECK (length("UnitCode") <= 15),
  "Qty" REAL NOT NULL,
  "MRP" REAL NOT NULL,
  "TradeRate" REAL NOT NULL,
  "BuyRate" REAL NOT NULL,
  "SalesRate" REAL NOT NULL,
  "MaxBonusOn" REAL NOT NULL,
  "MaxBonusQty" REAL NOT NULL,
  "MinBonusOn" REAL NOT NULL,
  "MinBonusQty" REAL NOT NULL,
  "MaxStock" REAL NOT NULL,
  "ReorderLevel" REAL NOT NULL,
  "Vat" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Product_Vat_len" CHECK (length("Vat") <= 1),
  "PurGLCode" TEXT COLLATE NOCASE CONSTRAINT "Product_PurGLCode_len" CHECK (length("PurGLCode") <= 15),
  "PurRetGLCode" TEXT COLLATE NOCASE CONSTRAINT "Product_PurRetGLCode_len" CHECK (length("PurRetGLCode") <= 15),
  "SalesGLCode" TEXT COLLATE NOCASE CONSTRAINT "Product_SalesGLCode_len" CHECK (length("SalesGLCode") <= 15),
  "SalesRetGLCode" TEXT COLLATE NOCASE CONSTRAINT "Product_SalesRetGLCode_len" CHECK (length("SalesRetGLCode") <= 15),
  "ProType" TEXT COLLATE NOCASE CONSTRAINT "Product_ProType_len" CHECK (length("ProType") <= 1),
  "Batch" TEXT COLLATE NOCASE CONSTRAINT "Product_Batch_len" CHECK (length("Batch") <= 1),
  "PExpDate" TEXT COLLATE NOCASE CONSTRAINT "Product_PExpDate_len" CHECK (length("PExpDate") <= 1),
  "PMfgDate" TEXT COLLATE NOCASE CONSTRAINT "Product_PMfgDate_len" CHECK (length("PMfgDate") <= 1),
  "PCol1" TEXT COLLATE NOCASE CONSTRAINT "Product_PCol1_len" CHECK (length("PCol1") <= 20),
  "PCol2" TEXT COLLATE NOCASE CONSTRAINT "Product_PCol2_len" CHECK (length("PCol2") <= 20),
  "PCol3" TEXT COLLATE NOCASE CONSTRAINT "Product_PCol3_len" CHECK (length("PCol3") <= 20),
  "PCol4" TEXT COLLATE NOCASE CONSTRAINT "Product_PCol4_len" CHECK (length("PCol4") <= 20),
  "PCol5" TEXT COLLATE NOCASE CONSTRAINT "Product_PCol5_len" CHECK (length("PCol5") <= 20),
  CONSTRAINT "pk_Product" PRIMARY KEY ("PCode"),
  CONSTRAINT "uq_Product_1" UNIQUE ("PDesc"),
  CONSTRAINT "uq_Product_2" UNIQUE ("PShortName"),
  CONSTRAINT "fk_Product_1" FOREIGN KEY ("GrpCode") REFERENCES "ProductGroup" ("GrpCode"),
  CONSTRAINT "fk_Product_2" FOREIGN KEY ("SGrpCode") REFERENCES "ProductSubGroup" ("SGrpCode"),
  CONSTRAINT "fk_Product_3" FOREIGN KEY ("AltUnitCode") REFERENCES "Unit" ("UnitCode"),
  CONSTRAINT "fk_Product_4" FOREIGN KEY ("UnitCode") REFERENCES "Unit" ("UnitCode"),
  CONSTRAINT "fk_Product_5" FOREIGN KEY ("PurGLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_Product_6" FOREIGN KEY ("PurRetGLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_Product_7" FOREIGN KEY ("SalesGLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_Product_8" FOREIGN KEY ("SalesRetGLCode") REFERENCES "GeneralLedger" ("GLCode")
);

CREATE TABLE "ProductTerm" (
  "PCode" TEXT COLLATE NOCASE CONSTRAINT "ProductTerm_PCode_len" CHECK (length("PCode") <= 15),
  "TermCode" INTEGER,
  "TermType" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "ProductTerm_TermType_len" CHECK (length("TermType") <= 1),
  "TermRate" REAL NOT NULL,
  CONSTRAINT "fk_ProductTerm_1" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode")
);

CREATE TABLE "Documentnumbering" (
  "DocCode" INTEGER NOT NULL,
  "DocDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Documentnumbering_DocDesc_len" CHECK (length("DocDesc") <= 50),
  "Module" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Documentnumbering_Module_len" CHECK (length("Module") <= 5),
  "UserName" TEXT COLLATE NOCASE CONSTRAINT "Documentnumbering_UserName_len" CHECK (length("UserName") <= 25),
  "StartDate" TEXT NOT NULL,
  "StartMiti" TEXT COLLATE NOCASE CONSTRAINT "Documentnumbering_StartMiti_len" CHECK (length("StartMiti") <= 10),
  "ENDDate" TEXT NOT NULL,
  "ENDMiti" TEXT COLLATE NOCASE CONSTRAINT "Documentnumbering_ENDMiti_len" CHECK (length("ENDMiti") <= 10),
  "NumberingType" TEXT COLLATE NOCASE CONSTRAINT "Documentnumbering_NumberingType_len" CHECK (length("NumberingType") <= 1),
  "Prefix" TEXT COLLATE NOCASE CONSTRAINT "Documentnumbering_Prefix_len" CHECK (length("Prefix") <= 6),
  "Suffix" TEXT COLLATE NOCASE CONSTRAINT "Documentnumbering_Suffix_len" CHECK (length("Suffix") <= 6),
  "TotLenght" INTEGER,
  "FillZero" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Documentnumbering_FillZero_len" CHECK (length("FillZero") <= 1),
  "StartNumber" INTEGER,
  "EndNumber" INTEGER,
  "CurrentNum" INTEGER,
  "Enabled" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "Documentnumbering_Enabled_len" CHECK (length("Enabled") <= 1),
  CONSTRAINT "pk_Documentnumbering" PRIMARY KEY ("DocCode")
);

CREATE TABLE "NarrationMaster" (
  "NarrDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "NarrationMaster_NarrDesc_len" CHECK (length("NarrDesc") <= 1024),
  CONSTRAINT "pk_NarrationMaster" PRIMARY KEY ("NarrDesc")
);

CREATE TABLE "OpeningMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "OpeningMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "OpeningMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "OpeningMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "OpeningMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_OpeningMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_OpeningMaster_1" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode")
);

CREATE TABLE "OpeningDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "OpeningDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "OpeningDetails_GLCode_len" CHECK (length("GLCode") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "OpeningDetails_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "OpeningDetails_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "OpeningDetails_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "OpeningDetails_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "OpeningDetails_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "OpeningDetails_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "DrCurrAmt" REAL NOT NULL,
  "CrCurrAmt" REAL NOT NULL,
  "DrLocalAmt" REAL NOT NULL,
  "CrLocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "OpeningDetails_Narration_len" CHECK (length("Narration") <= 1024),
  CONSTRAINT "fk_OpeningDetails_1" FOREIGN KEY ("VNo") REFERENCES "OpeningMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_OpeningDetails_2" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_OpeningDetails_3" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_OpeningDetails_4" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_OpeningDetails_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_OpeningDetails_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_OpeningDetails_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_OpeningDetails_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "BudgetMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "BudgetMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "BudgetMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "BudgetMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "BudgetMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_BudgetMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_BudgetMaster_1" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode")
);

CREATE TABLE "BudgetDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "BudgetDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "BudgetDetails_GLCode_len" CHECK (length("GLCode") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "BudgetDetails_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "BudgetDetails_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "BudgetDetails_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "BudgetDetails_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "BudgetDetails_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "BudgetDetails_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "BudgetDetails_Narration_len" CHECK (length("Narration") <= 1024),
  CONSTRAINT "fk_BudgetDetails_1" FOREIGN KEY ("VNo") REFERENCES "BudgetMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_BudgetDetails_2" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_BudgetDetails_3" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_BudgetDetails_4" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_BudgetDetails_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_BudgetDetails_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_BudgetDetails_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_BudgetDetails_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "JournalMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "JournalMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "JournalMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "JournalMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "JournalMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_JournalMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_JournalMaster_1" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode")
);

CREATE TABLE "JournalDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "JournalDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "JournalDetails_GLCode_len" CHECK (length("GLCode") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "JournalDetails_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "JournalDetails_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "JournalDetails_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "JournalDetails_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "JournalDetails_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "JournalDetails_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "DrCurrAmt" REAL NOT NULL,
  "CrCurrAmt" REAL NOT NULL,
  "DrLocalAmt" REAL NOT NULL,
  "CrLocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "JournalDetails_Narration_len" CHECK (length("Narration") <= 1024),
  CONSTRAINT "fk_JournalDetails_1" FOREIGN KEY ("VNo") REFERENCES "JournalMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_JournalDetails_2" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_JournalDetails_3" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_JournalDetails_4" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_JournalDetails_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_JournalDetails_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_JournalDetails_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_JournalDetails_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "CashBankMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CashBankMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "CashBankMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CashBankMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "CashBankMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "CashBankMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "CashBankMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "CashBankMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  "VType" TEXT COLLATE NOCASE CONSTRAINT "CashBankMaster_VType_len" CHECK (length("VType") <= 10),
  CONSTRAINT "pk_CashBankMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_CashBankMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_CashBankMaster_2" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode")
);

CREATE TABLE "CashBankDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CashBankDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CashBankDetails_GLCode_len" CHECK (length("GLCode") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "CashBankDetails_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "CashBankDetails_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "CashBankDetails_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "CashBankDetails_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "CashBankDetails_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "CashBankDetails_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "RecCurrAmt" REAL NOT NULL,
  "PayCurrAmt" REAL NOT NULL,
  "RecLocalAmt" REAL NOT NULL,
  "PayLocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "CashBankDetails_Narration_len" CHECK (length("Narration") <= 1024),
  CONSTRAINT "fk_CashBankDetails_1" FOREIGN KEY ("VNo") REFERENCES "CashBankMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_CashBankDetails_2" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_CashBankDetails_3" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_CashBankDetails_4" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_CashBankDetails_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_CashBankDetails_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_CashBankDetails_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_CashBankDetails_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "DebitNoteMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "DebitNoteMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "DebitNoteMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_DebitNoteMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_DebitNoteMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_DebitNoteMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_DebitNoteMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_DebitNoteMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_DebitNoteMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_DebitNoteMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_DebitNoteMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_DebitNoteMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "DebitNoteDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "DebitNoteDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "DebitNoteDetails_GLCode_len" CHECK (length("GLCode") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteDetails_SLCode_len" CHECK (length("SLCode") <= 15),
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "DebitNoteDetails_Narration_len" CHECK (length("Narration") <= 1024),
  CONSTRAINT "fk_DebitNoteDetails_1" FOREIGN KEY ("VNo") REFERENCES "DebitNoteMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_DebitNoteDetails_2" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_DebitNoteDetails_3" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode")
);

CREATE TABLE "CreditNoteMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CreditNoteMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CreditNoteMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_CreditNoteMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_CreditNoteMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_CreditNoteMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_CreditNoteMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_CreditNoteMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_CreditNoteMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_CreditNoteMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_CreditNoteMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_CreditNoteMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "CreditNoteDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CreditNoteDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "CreditNoteDetails_GLCode_len" CHECK (length("GLCode") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteDetails_SLCode_len" CHECK (length("SLCode") <= 15),
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "CreditNoteDetails_Narration_len" CHECK (length("Narration") <= 1024),
  CONSTRAINT "fk_CreditNoteDetails_1" FOREIGN KEY ("VNo") REFERENCES "CreditNoteMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_CreditNoteDetails_2" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_CreditNoteDetails_3" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode")
);

CREATE TABLE "PurchaseOrderMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseOrderMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "OANO" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_OANO_len" CHECK (length("OANO") <= 10),
  "OADate" TEXT,
  "OAMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_OAMiti_len" CHECK (length("OAMiti") <= 10),
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseOrderMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "PartyName" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_PartyName_len" CHECK (length("PartyName") <= 50),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "VatNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_VatNo_len" CHECK (length("VatNo") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_PurchaseOrderMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_PurchaseOrderMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_PurchaseOrderMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_PurchaseOrderMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_PurchaseOrderMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_PurchaseOrderMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseOrderMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseOrderMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseOrderMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "PurchaseOrderDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseOrderDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseOrderDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "CurrRate" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderDetails_Narration_len" CHECK (length("Narration") <= 1024),
  CONSTRAINT "fk_PurchaseOrderDetails_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseOrderMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_PurchaseOrderDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_PurchaseOrderDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "PurchaseOrderOtherDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseOrderOtherDetails_VNo_len" CHECK (length("VNo") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_Country_len" CHECK (length("Country") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PPNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_PPNo_len" CHECK (length("PPNo") <= 15),
  "PPDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_PPDate_len" CHECK (length("PPDate") <= 10),
  "Vat" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_Vat_len" CHECK (length("Vat") <= 15),
  "Transport" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_Transport_len" CHECK (length("Transport") <= 25),
  "Vehicle" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_Vehicle_len" CHECK (length("Vehicle") <= 15),
  "CNNO" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_CNNO_len" CHECK (length("CNNO") <= 15),
  "CNDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderOtherDetails_CNDate_len" CHECK (length("CNDate") <= 10),
  CONSTRAINT "fk_PurchaseOrderOtherDetails_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseOrderMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "PurchaseOrderTerm" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseOrderTerm_VNo_len" CHECK (length("VNo") <= 15),
  "PTCode" INTEGER NOT NULL,
  "SNo" INTEGER NOT NULL,
  "PTSign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseOrderTerm_PTSign_len" CHECK (length("PTSign") <= 1),
  "TrmType" TEXT COLLATE NOCASE CONSTRAINT "PurchaseOrderTerm_TrmType_len" CHECK (length("TrmType") <= 2),
  "CurrRate" REAL,
  "LocalRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  CONSTRAINT "fk_PurchaseOrderTerm_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseOrderMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_PurchaseOrderTerm_2" FOREIGN KEY ("PTCode") REFERENCES "PurchaseBillingTerm" ("PTCode")
);

CREATE TABLE "PurchaseChallanMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseChallanMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseChallanMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "PartyName" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_PartyName_len" CHECK (length("PartyName") <= 50),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "VatNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_VatNo_len" CHECK (length("VatNo") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_PurchaseChallanMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_PurchaseChallanMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_PurchaseChallanMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_PurchaseChallanMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_PurchaseChallanMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_PurchaseChallanMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseChallanMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseChallanMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseChallanMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "PurchaseChallanDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseChallanDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseChallanDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "CurrRate" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "OrderSNo" INTEGER,
  "OrderNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_OrderNo_len" CHECK (length("OrderNo") <= 15),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_PurchaseChallanDetails_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseChallanMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_PurchaseChallanDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_PurchaseChallanDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "PurchaseChallanOtherDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseChallanOtherDetails_VNo_len" CHECK (length("VNo") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_Country_len" CHECK (length("Country") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PPNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_PPNo_len" CHECK (length("PPNo") <= 15),
  "PPDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_PPDate_len" CHECK (length("PPDate") <= 10),
  "Vat" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_Vat_len" CHECK (length("Vat") <= 15),
  "Transport" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_Transport_len" CHECK (length("Transport") <= 25),
  "Vehicle" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_Vehicle_len" CHECK (length("Vehicle") <= 15),
  "CNNO" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_CNNO_len" CHECK (length("CNNO") <= 15),
  "CNDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanOtherDetails_CNDate_len" CHECK (length("CNDate") <= 10),
  CONSTRAINT "fk_PurchaseChallanOtherDetails_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseChallanMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "PurchaseChallanTerm" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseChallanTerm_VNo_len" CHECK (length("VNo") <= 15),
  "PTCode" INTEGER NOT NULL,
  "SNo" INTEGER NOT NULL,
  "PTSign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseChallanTerm_PTSign_len" CHECK (length("PTSign") <= 1),
  "TrmType" TEXT COLLATE NOCASE CONSTRAINT "PurchaseChallanTerm_TrmType_len" CHECK (length("TrmType") <= 2),
  "CurrRate" REAL,
  "LocalRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  CONSTRAINT "fk_PurchaseChallanTerm_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseChallanMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_PurchaseChallanTerm_2" FOREIGN KEY ("PTCode") REFERENCES "PurchaseBillingTerm" ("PTCode")
);

CREATE TABLE "PurchaseInvoiceMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseInvoiceMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseInvoiceMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "DueDay" INTEGER,
  "DueDate" TEXT,
  "DueMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_DueMiti_len" CHECK (length("DueMiti") <= 10),
  "PartyName" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_PartyName_len" CHECK (length("PartyName") <= 50),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "VatNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_VatNo_len" CHECK (length("VatNo") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  "MOrderNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_MOrderNo_len" CHECK (length("MOrderNo") <= 15),
  "MOrderDate" TEXT,
  "MOrderMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_MOrderMiti_len" CHECK (length("MOrderMiti") <= 10),
  "MChallanNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_MChallanNo_len" CHECK (length("MChallanNo") <= 15),
  "MChallanDate" TEXT,
  "MChallanMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceMaster_MChallanMiti_len" CHECK (length("MChallanMiti") <= 10),
  CONSTRAINT "pk_PurchaseInvoiceMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_PurchaseInvoiceMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_PurchaseInvoiceMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_PurchaseInvoiceMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_PurchaseInvoiceMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_PurchaseInvoiceMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseInvoiceMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseInvoiceMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseInvoiceMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "PurchaseInvoiceDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseInvoiceDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseInvoiceDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "CurrRate" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "OrderSNo" INTEGER,
  "OrderNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_OrderNo_len" CHECK (length("OrderNo") <= 15),
  "ChallanSNo" INTEGER,
  "ChallanNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_ChallanNo_len" CHECK (length("ChallanNo") <= 15),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_PurchaseInvoiceDetails_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseInvoiceMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_PurchaseInvoiceDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_PurchaseInvoiceDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "PurchaseInvoiceOtherDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseInvoiceOtherDetails_VNo_len" CHECK (length("VNo") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_Country_len" CHECK (length("Country") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PPNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_PPNo_len" CHECK (length("PPNo") <= 15),
  "PPDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_PPDate_len" CHECK (length("PPDate") <= 10),
  "Vat" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_Vat_len" CHECK (length("Vat") <= 15),
  "Transport" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_Transport_len" CHECK (length("Transport") <= 25),
  "Vehicle" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_Vehicle_len" CHECK (length("Vehicle") <= 15),
  "CNNO" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_CNNO_len" CHECK (length("CNNO") <= 15),
  "CNDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceOtherDetails_CNDate_len" CHECK (length("CNDate") <= 10),
  "PPValue" REAL,
  "PPTax" REAL,
  CONSTRAINT "fk_PurchaseInvoiceOtherDetails_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseInvoiceMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "PurchaseInvoiceTerm" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseInvoiceTerm_VNo_len" CHECK (length("VNo") <= 15),
  "PTCode" INTEGER NOT NULL,
  "SNo" INTEGER NOT NULL,
  "PTSign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseInvoiceTerm_PTSign_len" CHECK (length("PTSign") <= 1),
  "TrmType" TEXT COLLATE NOCASE CONSTRAINT "PurchaseInvoiceTerm_TrmType_len" CHECK (length("TrmType") <= 2),
  "CurrRate" REAL,
  "LocalRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  CONSTRAINT "fk_PurchaseInvoiceTerm_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseInvoiceMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_PurchaseInvoiceTerm_2" FOREIGN KEY ("PTCode") REFERENCES "PurchaseBillingTerm" ("PTCode")
);

CREATE TABLE "PurchaseReturnMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseReturnMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseReturnMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "RefInvNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_RefInvNo_len" CHECK (length("RefInvNo") <= 50),
  "RefInvDate" TEXT,
  "RefInvMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_RefInvMiti_len" CHECK (length("RefInvMiti") <= 10),
  "PartyName" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_PartyName_len" CHECK (length("PartyName") <= 50),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "VatNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_VatNo_len" CHECK (length("VatNo") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_PurchaseReturnMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_PurchaseReturnMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_PurchaseReturnMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_PurchaseReturnMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_PurchaseReturnMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_PurchaseReturnMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseReturnMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseReturnMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseReturnMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "PurchaseReturnDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseReturnDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseReturnDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "CurrRate" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_PurchaseReturnDetails_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_PurchaseReturnDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_PurchaseReturnDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "PurchaseReturnOtherDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseReturnOtherDetails_VNo_len" CHECK (length("VNo") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_Country_len" CHECK (length("Country") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PPNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_PPNo_len" CHECK (length("PPNo") <= 15),
  "PPDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_PPDate_len" CHECK (length("PPDate") <= 10),
  "Vat" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_Vat_len" CHECK (length("Vat") <= 15),
  "Transport" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_Transport_len" CHECK (length("Transport") <= 25),
  "Vehicle" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_Vehicle_len" CHECK (length("Vehicle") <= 15),
  "CNNO" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_CNNO_len" CHECK (length("CNNO") <= 15),
  "CNDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnOtherDetails_CNDate_len" CHECK (length("CNDate") <= 10),
  CONSTRAINT "fk_PurchaseReturnOtherDetails_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "PurchaseReturnTerm" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseReturnTerm_VNo_len" CHECK (length("VNo") <= 15),
  "PTCode" INTEGER NOT NULL,
  "SNo" INTEGER NOT NULL,
  "PTSign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseReturnTerm_PTSign_len" CHECK (length("PTSign") <= 1),
  "TrmType" TEXT COLLATE NOCASE CONSTRAINT "PurchaseReturnTerm_TrmType_len" CHECK (length("TrmType") <= 2),
  "CurrRate" REAL,
  "LocalRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  CONSTRAINT "fk_PurchaseReturnTerm_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_PurchaseReturnTerm_2" FOREIGN KEY ("PTCode") REFERENCES "PurchaseBillingTerm" ("PTCode")
);

CREATE TABLE "PurchaseExpReturnMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseExpReturnMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseExpReturnMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "RefInvNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_RefInvNo_len" CHECK (length("RefInvNo") <= 50),
  "RefInvDate" TEXT,
  "RefInvMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_RefInvMiti_len" CHECK (length("RefInvMiti") <= 10),
  "PartyName" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_PartyName_len" CHECK (length("PartyName") <= 50),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "VatNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_VatNo_len" CHECK (length("VatNo") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_PurchaseExpReturnMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_PurchaseExpReturnMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_PurchaseExpReturnMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_PurchaseExpReturnMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_PurchaseExpReturnMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_PurchaseExpReturnMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseExpReturnMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseExpReturnMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_PurchaseExpReturnMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "PurchaseExpReturnDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseExpReturnDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseExpReturnDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "CurrRate" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_PurchaseExpReturnDetails_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseExpReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_PurchaseExpReturnDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_PurchaseExpReturnDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "PurchaseExpReturnOtherDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseExpReturnOtherDetails_VNo_len" CHECK (length("VNo") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_Country_len" CHECK (length("Country") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PPNo" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_PPNo_len" CHECK (length("PPNo") <= 15),
  "PPDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_PPDate_len" CHECK (length("PPDate") <= 10),
  "Vat" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_Vat_len" CHECK (length("Vat") <= 15),
  "Transport" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_Transport_len" CHECK (length("Transport") <= 25),
  "Vehicle" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_Vehicle_len" CHECK (length("Vehicle") <= 15),
  "CNNO" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_CNNO_len" CHECK (length("CNNO") <= 15),
  "CNDate" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnOtherDetails_CNDate_len" CHECK (length("CNDate") <= 10),
  CONSTRAINT "fk_PurchaseExpReturnOtherDetails_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseExpReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "PurchaseExpReturnTerm" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseExpReturnTerm_VNo_len" CHECK (length("VNo") <= 15),
  "PTCode" INTEGER NOT NULL,
  "SNo" INTEGER NOT NULL,
  "PTSign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "PurchaseExpReturnTerm_PTSign_len" CHECK (length("PTSign") <= 1),
  "TrmType" TEXT COLLATE NOCASE CONSTRAINT "PurchaseExpReturnTerm_TrmType_len" CHECK (length("TrmType") <= 2),
  "CurrRate" REAL,
  "LocalRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  CONSTRAINT "fk_PurchaseExpReturnTerm_1" FOREIGN KEY ("VNo") REFERENCES "PurchaseExpReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_PurchaseExpReturnTerm_2" FOREIGN KEY ("PTCode") REFERENCES "PurchaseBillingTerm" ("PTCode")
);

CREATE TABLE "SalesOrderMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesOrderMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "OANO" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_OANO_len" CHECK (length("OANO") <= 10),
  "OADate" TEXT,
  "OAMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_OAMiti_len" CHECK (length("OAMiti") <= 10),
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesOrderMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "PartyName" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_PartyName_len" CHECK (length("PartyName") <= 50),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "VatNo" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_VatNo_len" CHECK (length("VatNo") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_SalesOrderMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_SalesOrderMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SalesOrderMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_SalesOrderMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_SalesOrderMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_SalesOrderMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesOrderMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesOrderMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesOrderMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "SalesOrderDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesOrderDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesOrderDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "CurrRate" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderDetails_Narration_len" CHECK (length("Narration") <= 1024),
  CONSTRAINT "fk_SalesOrderDetails_1" FOREIGN KEY ("VNo") REFERENCES "SalesOrderMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_SalesOrderDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_SalesOrderDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "SalesOrderOtherDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesOrderOtherDetails_VNo_len" CHECK (length("VNo") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_Country_len" CHECK (length("Country") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PPNo" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_PPNo_len" CHECK (length("PPNo") <= 15),
  "PPDate" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_PPDate_len" CHECK (length("PPDate") <= 10),
  "Vat" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_Vat_len" CHECK (length("Vat") <= 15),
  "Transport" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_Transport_len" CHECK (length("Transport") <= 25),
  "Vehicle" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_Vehicle_len" CHECK (length("Vehicle") <= 15),
  "CNNO" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_CNNO_len" CHECK (length("CNNO") <= 15),
  "CNDate" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderOtherDetails_CNDate_len" CHECK (length("CNDate") <= 10),
  CONSTRAINT "fk_SalesOrderOtherDetails_1" FOREIGN KEY ("VNo") REFERENCES "SalesOrderMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "SalesOrderTerm" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesOrderTerm_VNo_len" CHECK (length("VNo") <= 15),
  "STCode" INTEGER NOT NULL,
  "SNo" INTEGER NOT NULL,
  "STSign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesOrderTerm_STSign_len" CHECK (length("STSign") <= 1),
  "TrmType" TEXT COLLATE NOCASE CONSTRAINT "SalesOrderTerm_TrmType_len" CHECK (length("TrmType") <= 2),
  "CurrRate" REAL,
  "LocalRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  CONSTRAINT "fk_SalesOrderTerm_1" FOREIGN KEY ("VNo") REFERENCES "SalesOrderMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_SalesOrderTerm_2" FOREIGN KEY ("STCode") REFERENCES "SalesBillingTerm" ("STCode")
);

CREATE TABLE "SalesChallanMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesChallanMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesChallanMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "PartyName" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_PartyName_len" CHECK (length("PartyName") <= 50),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "VatNo" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_VatNo_len" CHECK (length("VatNo") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_SalesChallanMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_SalesChallanMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SalesChallanMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_SalesChallanMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_SalesChallanMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_SalesChallanMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesChallanMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesChallanMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesChallanMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "SalesChallanDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesChallanDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesChallanDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "CurrRate" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "OrderSNo" INTEGER,
  "OrderNo" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_OrderNo_len" CHECK (length("OrderNo") <= 15),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_SalesChallanDetails_1" FOREIGN KEY ("VNo") REFERENCES "SalesChallanMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_SalesChallanDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_SalesChallanDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "SalesChallanOtherDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesChallanOtherDetails_VNo_len" CHECK (length("VNo") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_Country_len" CHECK (length("Country") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PPNo" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_PPNo_len" CHECK (length("PPNo") <= 15),
  "PPDate" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_PPDate_len" CHECK (length("PPDate") <= 10),
  "Vat" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_Vat_len" CHECK (length("Vat") <= 15),
  "Transport" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_Transport_len" CHECK (length("Transport") <= 25),
  "Vehicle" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_Vehicle_len" CHECK (length("Vehicle") <= 15),
  "CNNO" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_CNNO_len" CHECK (length("CNNO") <= 15),
  "CNDate" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanOtherDetails_CNDate_len" CHECK (length("CNDate") <= 10),
  CONSTRAINT "fk_SalesChallanOtherDetails_1" FOREIGN KEY ("VNo") REFERENCES "SalesChallanMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "SalesChallanTerm" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesChallanTerm_VNo_len" CHECK (length("VNo") <= 15),
  "STCode" INTEGER NOT NULL,
  "SNo" INTEGER NOT NULL,
  "STSign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesChallanTerm_STSign_len" CHECK (length("STSign") <= 1),
  "TrmType" TEXT COLLATE NOCASE CONSTRAINT "SalesChallanTerm_TrmType_len" CHECK (length("TrmType") <= 2),
  "CurrRate" REAL,
  "LocalRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  CONSTRAINT "fk_SalesChallanTerm_1" FOREIGN KEY ("VNo") REFERENCES "SalesChallanMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_SalesChallanTerm_2" FOREIGN KEY ("STCode") REFERENCES "SalesBillingTerm" ("STCode")
);

CREATE TABLE "SalesInvoiceMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesInvoiceMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesInvoiceMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "DueDay" INTEGER,
  "DueDate" TEXT,
  "DueMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_DueMiti_len" CHECK (length("DueMiti") <= 10),
  "PartyName" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_PartyName_len" CHECK (length("PartyName") <= 50),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "VatNo" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_VatNo_len" CHECK (length("VatNo") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "PrintCount" INTEGER,
  "UserCode" INTEGER,
  "MOrderNo" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_MOrderNo_len" CHECK (length("MOrderNo") <= 15),
  "MOrderDate" TEXT,
  "MOrderMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_MOrderMiti_len" CHECK (length("MOrderMiti") <= 10),
  "MChallanNo" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_MChallanNo_len" CHECK (length("MChallanNo") <= 15),
  "MChallanDate" TEXT,
  "MChallanMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceMaster_MChallanMiti_len" CHECK (length("MChallanMiti") <= 10),
  "IRDPostDate" TEXT,
  CONSTRAINT "pk_SalesInvoiceMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_SalesInvoiceMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SalesInvoiceMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_SalesInvoiceMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_SalesInvoiceMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_SalesInvoiceMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesInvoiceMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesInvoiceMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesInvoiceMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "SalesInvoiceDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesInvoiceDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesInvoiceDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "CurrRate" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "OrderSNo" INTEGER,
  "OrderNo" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_OrderNo_len" CHECK (length("OrderNo") <= 15),
  "ChallanSNo" INTEGER,
  "ChallanNo" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_ChallanNo_len" CHECK (length("ChallanNo") <= 15),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_SalesInvoiceDetails_1" FOREIGN KEY ("VNo") REFERENCES "SalesInvoiceMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_SalesInvoiceDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_SalesInvoiceDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "SalesInvoiceOtherDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesInvoiceOtherDetails_VNo_len" CHECK (length("VNo") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_Country_len" CHECK (length("Country") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PPNo" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_PPNo_len" CHECK (length("PPNo") <= 15),
  "PPDate" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_PPDate_len" CHECK (length("PPDate") <= 10),
  "LocalInvAmt" REAL,
  "Vat" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_Vat_len" CHECK (length("Vat") <= 15),
  "Transport" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_Transport_len" CHECK (length("Transport") <= 25),
  "Vehicle" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_Vehicle_len" CHECK (length("Vehicle") <= 15),
  "CNNO" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_CNNO_len" CHECK (length("CNNO") <= 15),
  "CNDate" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceOtherDetails_CNDate_len" CHECK (length("CNDate") <= 10),
  CONSTRAINT "fk_SalesInvoiceOtherDetails_1" FOREIGN KEY ("VNo") REFERENCES "SalesInvoiceMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "SalesInvoiceTerm" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesInvoiceTerm_VNo_len" CHECK (length("VNo") <= 15),
  "STCode" INTEGER NOT NULL,
  "SNo" INTEGER NOT NULL,
  "STSign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesInvoiceTerm_STSign_len" CHECK (length("STSign") <= 1),
  "TrmType" TEXT COLLATE NOCASE CONSTRAINT "SalesInvoiceTerm_TrmType_len" CHECK (length("TrmType") <= 2),
  "CurrRate" REAL,
  "LocalRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  CONSTRAINT "fk_SalesInvoiceTerm_1" FOREIGN KEY ("VNo") REFERENCES "SalesInvoiceMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_SalesInvoiceTerm_2" FOREIGN KEY ("STCode") REFERENCES "SalesBillingTerm" ("STCode")
);

CREATE TABLE "SalesReturnMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesReturnMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesReturnMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "RefInvNo" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_RefInvNo_len" CHECK (length("RefInvNo") <= 50),
  "RefInvDate" TEXT,
  "RefInvMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_RefInvMiti_len" CHECK (length("RefInvMiti") <= 10),
  "PartyName" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_PartyName_len" CHECK (length("PartyName") <= 50),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "VatNo" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_VatNo_len" CHECK (length("VatNo") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  "PrintCount" INTEGER,
  "IRDPostDate" TEXT,
  CONSTRAINT "pk_SalesReturnMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_SalesReturnMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SalesReturnMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_SalesReturnMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_SalesReturnMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_SalesReturnMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesReturnMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesReturnMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesReturnMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "SalesReturnDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesReturnDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesReturnDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "CurrRate" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_SalesReturnDetails_1" FOREIGN KEY ("VNo") REFERENCES "SalesReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_SalesReturnDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_SalesReturnDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "SalesReturnOtherDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesReturnOtherDetails_VNo_len" CHECK (length("VNo") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_Country_len" CHECK (length("Country") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PPNo" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_PPNo_len" CHECK (length("PPNo") <= 15),
  "PPDate" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_PPDate_len" CHECK (length("PPDate") <= 10),
  "Vat" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_Vat_len" CHECK (length("Vat") <= 15),
  "Transport" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_Transport_len" CHECK (length("Transport") <= 25),
  "Vehicle" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_Vehicle_len" CHECK (length("Vehicle") <= 15),
  "CNNO" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_CNNO_len" CHECK (length("CNNO") <= 15),
  "CNDate" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnOtherDetails_CNDate_len" CHECK (length("CNDate") <= 10),
  CONSTRAINT "fk_SalesReturnOtherDetails_1" FOREIGN KEY ("VNo") REFERENCES "SalesReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "SalesReturnTerm" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesReturnTerm_VNo_len" CHECK (length("VNo") <= 15),
  "STCode" INTEGER NOT NULL,
  "SNo" INTEGER NOT NULL,
  "STSign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesReturnTerm_STSign_len" CHECK (length("STSign") <= 1),
  "TrmType" TEXT COLLATE NOCASE CONSTRAINT "SalesReturnTerm_TrmType_len" CHECK (length("TrmType") <= 2),
  "CurrRate" REAL,
  "LocalRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  CONSTRAINT "fk_SalesReturnTerm_1" FOREIGN KEY ("VNo") REFERENCES "SalesReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_SalesReturnTerm_2" FOREIGN KEY ("STCode") REFERENCES "SalesBillingTerm" ("STCode")
);

CREATE TABLE "SalesExpReturnMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesExpReturnMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesExpReturnMaster_GLCode_len" CHECK (length("GLCode") <= 15),
  "RefInvNo" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_RefInvNo_len" CHECK (length("RefInvNo") <= 50),
  "RefInvDate" TEXT,
  "RefInvMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_RefInvMiti_len" CHECK (length("RefInvMiti") <= 10),
  "PartyName" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_PartyName_len" CHECK (length("PartyName") <= 50),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "VatNo" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_VatNo_len" CHECK (length("VatNo") <= 15),
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_SalesExpReturnMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_SalesExpReturnMaster_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SalesExpReturnMaster_2" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_SalesExpReturnMaster_3" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_SalesExpReturnMaster_4" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_SalesExpReturnMaster_5" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesExpReturnMaster_6" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesExpReturnMaster_7" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_SalesExpReturnMaster_8" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "SalesExpReturnDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesExpReturnDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesExpReturnDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "CurrRate" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "CurrAmt" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_SalesExpReturnDetails_1" FOREIGN KEY ("VNo") REFERENCES "SalesExpReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_SalesExpReturnDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_SalesExpReturnDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "SalesExpReturnOtherDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesExpReturnOtherDetails_VNo_len" CHECK (length("VNo") <= 15),
  "Country" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_Country_len" CHECK (length("Country") <= 50),
  "City" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_City_len" CHECK (length("City") <= 50),
  "Address" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_Address_len" CHECK (length("Address") <= 50),
  "Phone" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_Phone_len" CHECK (length("Phone") <= 15),
  "Mobile" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_Mobile_len" CHECK (length("Mobile") <= 15),
  "ContactPerson" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_ContactPerson_len" CHECK (length("ContactPerson") <= 50),
  "PPNo" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_PPNo_len" CHECK (length("PPNo") <= 15),
  "PPDate" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_PPDate_len" CHECK (length("PPDate") <= 10),
  "Vat" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_Vat_len" CHECK (length("Vat") <= 15),
  "Transport" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_Transport_len" CHECK (length("Transport") <= 25),
  "Vehicle" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_Vehicle_len" CHECK (length("Vehicle") <= 15),
  "CNNO" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_CNNO_len" CHECK (length("CNNO") <= 15),
  "CNDate" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnOtherDetails_CNDate_len" CHECK (length("CNDate") <= 10),
  CONSTRAINT "fk_SalesExpReturnOtherDetails_1" FOREIGN KEY ("VNo") REFERENCES "SalesExpReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE "SalesExpReturnTerm" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesExpReturnTerm_VNo_len" CHECK (length("VNo") <= 15),
  "STCode" INTEGER NOT NULL,
  "SNo" INTEGER NOT NULL,
  "STSign" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SalesExpReturnTerm_STSign_len" CHECK (length("STSign") <= 1),
  "TrmType" TEXT COLLATE NOCASE CONSTRAINT "SalesExpReturnTerm_TrmType_len" CHECK (length("TrmType") <= 2),
  "CurrRate" REAL,
  "LocalRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  CONSTRAINT "fk_SalesExpReturnTerm_1" FOREIGN KEY ("VNo") REFERENCES "SalesExpReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_SalesExpReturnTerm_2" FOREIGN KEY ("STCode") REFERENCES "SalesBillingTerm" ("STCode")
);

CREATE TABLE "StockOpeningMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "StockOpeningMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_StockOpeningMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_StockOpeningMaster_1" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_StockOpeningMaster_2" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_StockOpeningMaster_3" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_StockOpeningMaster_4" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "StockOpeningDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "StockOpeningDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "StockOpeningDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "StockOpeningDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_StockOpeningDetails_1" FOREIGN KEY ("VNo") REFERENCES "StockOpeningMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_StockOpeningDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_StockOpeningDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "StockAdjMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "StockAdjMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "StockAdjMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "RefNo" TEXT COLLATE NOCASE CONSTRAINT "StockAdjMaster_RefNo_len" CHECK (length("RefNo") <= 50),
  "RefDate" TEXT,
  "RefMiti" TEXT COLLATE NOCASE CONSTRAINT "StockAdjMaster_RefMiti_len" CHECK (length("RefMiti") <= 10),
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "StockAdjMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "StockAdjMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "StockAdjMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "StockAdjMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "AdjType" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "StockAdjMaster_AdjType_len" CHECK (length("AdjType") <= 1),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "StockAdjMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_StockAdjMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_StockAdjMaster_1" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_StockAdjMaster_2" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_StockAdjMaster_3" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_StockAdjMaster_4" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "StockAdjDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "StockAdjDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "StockAdjDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "StockAdjDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "StockAdjDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "StockAdjDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "StockAdjDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "StockAdjDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "StockAdjDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "StockAdjDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "StockAdjDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "StockAdjDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "StockAdjDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_StockAdjDetails_1" FOREIGN KEY ("VNo") REFERENCES "StockAdjMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_StockAdjDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_StockAdjDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "GodownTransferMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "GodownTransferMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "RefNo" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferMaster_RefNo_len" CHECK (length("RefNo") <= 50),
  "RefDate" TEXT,
  "RefMiti" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferMaster_RefMiti_len" CHECK (length("RefMiti") <= 10),
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_GodownTransferMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_GodownTransferMaster_1" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_GodownTransferMaster_2" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_GodownTransferMaster_3" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_GodownTransferMaster_4" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "GodownTransferDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "GodownTransferDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "GodownTransferDetails_PCode_len" CHECK (length("PCode") <= 15),
  "InGodownCode" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferDetails_InGodownCode_len" CHECK (length("InGodownCode") <= 15),
  "OutGodownCode" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferDetails_OutGodownCode_len" CHECK (length("OutGodownCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "GodownTransferDetails_Narration_len" CHECK (length("Narration") <= 1024),
  CONSTRAINT "fk_GodownTransferDetails_1" FOREIGN KEY ("VNo") REFERENCES "GodownTransferMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_GodownTransferDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_GodownTransferDetails_3" FOREIGN KEY ("InGodownCode") REFERENCES "Godown" ("GodownCode"),
  CONSTRAINT "fk_GodownTransferDetails_4" FOREIGN KEY ("OutGodownCode") REFERENCES "Godown" ("GodownCode")
);

CREATE TABLE "BillOfMaterial" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "BillOfMaterial_VNo_len" CHECK (length("VNo") <= 15),
  "BomDesc" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "BillOfMaterial_BomDesc_len" CHECK (length("BomDesc") <= 50),
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "BillOfMaterial_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "BillOfMaterial_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "BillOfMaterial_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "BillOfMaterial_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "BillOfMaterial_PCode_len" CHECK (length("PCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "Factor" REAL NOT NULL,
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "BillOfMaterial_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_BillOfMaterial" PRIMARY KEY ("VNo"),
  CONSTRAINT "uq_BillOfMaterial_1" UNIQUE ("BomDesc"),
  CONSTRAINT "fk_BillOfMaterial_1" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_BillOfMaterial_2" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_BillOfMaterial_3" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_BillOfMaterial_4" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_BillOfMaterial_5" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode")
);

CREATE TABLE "BillOfDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "BillOfDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "BillOfDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "BillOfDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "CCCode" TEXT COLLATE NOCASE CONSTRAINT "BillOfDetails_CCCode_len" CHECK (length("CCCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "BillOfDetails_Narration_len" CHECK (length("Narration") <= 1024),
  CONSTRAINT "fk_BillOfDetails_1" FOREIGN KEY ("VNo") REFERENCES "BillOfMaterial" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_BillOfDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_BillOfDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode"),
  CONSTRAINT "fk_BillOfDetails_4" FOREIGN KEY ("CCCode") REFERENCES "CostCenter" ("CCCode")
);

CREATE TABLE "MaterialIssueMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "MaterialIssueMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "MemoNo" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueMaster_MemoNo_len" CHECK (length("MemoNo") <= 15),
  "Factor" REAL NOT NULL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "CCCode" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueMaster_CCCode_len" CHECK (length("CCCode") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_MaterialIssueMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_MaterialIssueMaster_1" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_MaterialIssueMaster_2" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_MaterialIssueMaster_3" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_MaterialIssueMaster_4" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_MaterialIssueMaster_5" FOREIGN KEY ("CCCode") REFERENCES "CostCenter" ("CCCode")
);

CREATE TABLE "MaterialIssueDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "MaterialIssueDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "MaterialIssueDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "CCCode" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_CCCode_len" CHECK (length("CCCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_MaterialIssueDetails_1" FOREIGN KEY ("VNo") REFERENCES "MaterialIssueMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_MaterialIssueDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_MaterialIssueDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode"),
  CONSTRAINT "fk_MaterialIssueDetails_4" FOREIGN KEY ("CCCode") REFERENCES "CostCenter" ("CCCode")
);

CREATE TABLE "MaterialIssueReturnMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "MaterialIssueReturnMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "RefInvNo" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnMaster_RefInvNo_len" CHECK (length("RefInvNo") <= 50),
  "RefInvDate" TEXT,
  "RefInvMiti" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnMaster_RefInvMiti_len" CHECK (length("RefInvMiti") <= 10),
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "CCCode" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnMaster_CCCode_len" CHECK (length("CCCode") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_MaterialIssueReturnMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_MaterialIssueReturnMaster_1" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_MaterialIssueReturnMaster_2" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_MaterialIssueReturnMaster_3" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_MaterialIssueReturnMaster_4" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_MaterialIssueReturnMaster_5" FOREIGN KEY ("CCCode") REFERENCES "CostCenter" ("CCCode")
);

CREATE TABLE "MaterialIssueReturnDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "MaterialIssueReturnDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "MaterialIssueReturnDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "CCCode" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_CCCode_len" CHECK (length("CCCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "MaterialIssueReturnDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_MaterialIssueReturnDetails_1" FOREIGN KEY ("VNo") REFERENCES "MaterialIssueReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_MaterialIssueReturnDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_MaterialIssueReturnDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode"),
  CONSTRAINT "fk_MaterialIssueReturnDetails_4" FOREIGN KEY ("CCCode") REFERENCES "CostCenter" ("CCCode")
);

CREATE TABLE "FinishedGoodsRecMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "FinishedGoodsRecMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "CCCode" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecMaster_CCCode_len" CHECK (length("CCCode") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_FinishedGoodsRecMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_FinishedGoodsRecMaster_1" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_FinishedGoodsRecMaster_2" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_FinishedGoodsRecMaster_3" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_FinishedGoodsRecMaster_4" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_FinishedGoodsRecMaster_5" FOREIGN KEY ("CCCode") REFERENCES "CostCenter" ("CCCode")
);

CREATE TABLE "FinishedGoodsRecDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "FinishedGoodsRecDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "FinishedGoodsRecDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "CCCode" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_CCCode_len" CHECK (length("CCCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsRecDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_FinishedGoodsRecDetails_1" FOREIGN KEY ("VNo") REFERENCES "FinishedGoodsRecMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_FinishedGoodsRecDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_FinishedGoodsRecDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode"),
  CONSTRAINT "fk_FinishedGoodsRecDetails_4" FOREIGN KEY ("CCCode") REFERENCES "CostCenter" ("CCCode")
);

CREATE TABLE "FinishedGoodsReturnMaster" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "FinishedGoodsReturnMaster_VNo_len" CHECK (length("VNo") <= 15),
  "VDate" TEXT NOT NULL,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnMaster_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT NOT NULL,
  "RefInvNo" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnMaster_RefInvNo_len" CHECK (length("RefInvNo") <= 50),
  "RefInvDate" TEXT,
  "RefInvMiti" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnMaster_RefInvMiti_len" CHECK (length("RefInvMiti") <= 10),
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnMaster_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnMaster_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnMaster_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnMaster_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "CCCode" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnMaster_CCCode_len" CHECK (length("CCCode") <= 15),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnMaster_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  CONSTRAINT "pk_FinishedGoodsReturnMaster" PRIMARY KEY ("VNo"),
  CONSTRAINT "fk_FinishedGoodsReturnMaster_1" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_FinishedGoodsReturnMaster_2" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_FinishedGoodsReturnMaster_3" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_FinishedGoodsReturnMaster_4" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_FinishedGoodsReturnMaster_5" FOREIGN KEY ("CCCode") REFERENCES "CostCenter" ("CCCode")
);

CREATE TABLE "FinishedGoodsReturnDetails" (
  "VNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "FinishedGoodsReturnDetails_VNo_len" CHECK (length("VNo") <= 15),
  "SNo" INTEGER NOT NULL,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "FinishedGoodsReturnDetails_PCode_len" CHECK (length("PCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "CCCode" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_CCCode_len" CHECK (length("CCCode") <= 15),
  "AltQty" REAL NOT NULL,
  "Qty" REAL NOT NULL,
  "LocalRate" REAL NOT NULL,
  "LocalAmt" REAL NOT NULL,
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_Narration_len" CHECK (length("Narration") <= 1024),
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "FinishedGoodsReturnDetails_Fld5_len" CHECK (length("Fld5") <= 100),
  CONSTRAINT "fk_FinishedGoodsReturnDetails_1" FOREIGN KEY ("VNo") REFERENCES "FinishedGoodsReturnMaster" ("VNo") ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT "fk_FinishedGoodsReturnDetails_2" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_FinishedGoodsReturnDetails_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode"),
  CONSTRAINT "fk_FinishedGoodsReturnDetails_4" FOREIGN KEY ("CCCode") REFERENCES "CostCenter" ("CCCode")
);

CREATE TABLE "VoucherAdjust" (
  "SNo" INTEGER,
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "VoucherAdjust_GLCode_len" CHECK (length("GLCode") <= 15),
  "DrSource" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "VoucherAdjust_DrSource_len" CHECK (length("DrSource") <= 15),
  "DrVNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "VoucherAdjust_DrVNo_len" CHECK (length("DrVNo") <= 15),
  "DrSNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "VoucherAdjust_DrSNo_len" CHECK (length("DrSNo") <= 15),
  "CrSource" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "VoucherAdjust_CrSource_len" CHECK (length("CrSource") <= 15),
  "CrVNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "VoucherAdjust_CrVNo_len" CHECK (length("CrVNo") <= 15),
  "CrSNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "VoucherAdjust_CrSNo_len" CHECK (length("CrSNo") <= 15),
  "Amt" REAL NOT NULL,
  CONSTRAINT "fk_VoucherAdjust_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode")
);

CREATE TABLE "ACTransaction" (
  "Source" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_Source_len" CHECK (length("Source") <= 5),
  "VNo" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_VNo_len" CHECK (length("VNo") <= 15),
  "Sno" INTEGER,
  "VDate" TEXT,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT,
  "GLCode" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_GLCode_len" CHECK (length("GLCode") <= 15),
  "CBCode" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_CBCode_len" CHECK (length("CBCode") <= 15),
  "CurrDrAmt" REAL,
  "CurrCrAmt" REAL,
  "LocalDrAmt" REAL,
  "LocalCrAmt" REAL,
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "DueDate" TEXT,
  "DueMiti" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_DueMiti_len" CHECK (length("DueMiti") <= 10),
  "ChqNo" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_ChqNo_len" CHECK (length("ChqNo") <= 15),
  "ChqDate" TEXT,
  "ChqMiti" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_ChqMiti_len" CHECK (length("ChqMiti") <= 10),
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_Narration_len" CHECK (length("Narration") <= 1024),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "ACTransaction_Remarks_len" CHECK (length("Remarks") <= 1024),
  "UserCode" INTEGER,
  "TmpAmt" REAL,
  CONSTRAINT "fk_ACTransaction_1" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_ACTransaction_2" FOREIGN KEY ("CBCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_ACTransaction_3" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_ACTransaction_4" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_ACTransaction_5" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_ACTransaction_6" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_ACTransaction_7" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_ACTransaction_8" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_ACTransaction_9" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "StockTransaction" (
  "Source" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_Source_len" CHECK (length("Source") <= 5),
  "VNo" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_VNo_len" CHECK (length("VNo") <= 15),
  "Sno" INTEGER,
  "VDate" TEXT,
  "VMiti" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_VMiti_len" CHECK (length("VMiti") <= 10),
  "VTime" TEXT,
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "StockTransaction_PCode_len" CHECK (length("PCode") <= 15),
  "GLCode" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_GLCode_len" CHECK (length("GLCode") <= 15),
  "GodownCode" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_GodownCode_len" CHECK (length("GodownCode") <= 15),
  "CCCode" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_CCCode_len" CHECK (length("CCCode") <= 15),
  "MastCCCode" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_MastCCCode_len" CHECK (length("MastCCCode") <= 15),
  "InAltQty" REAL,
  "InQty" REAL,
  "OutAltQty" REAL,
  "OutQty" REAL,
  "CurrProRate" REAL,
  "LocalProRate" REAL,
  "CurrAmt" REAL,
  "LocalAmt" REAL,
  "StockValue" REAL,
  "SalesValue" REAL,
  "SLCode" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_SLCode_len" CHECK (length("SLCode") <= 15),
  "AgentCode" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_AgentCode_len" CHECK (length("AgentCode") <= 15),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_CurrCode_len" CHECK (length("CurrCode") <= 15),
  "CurrRate" REAL,
  "ClassCode1" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_ClassCode1_len" CHECK (length("ClassCode1") <= 15),
  "ClassCode2" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_ClassCode2_len" CHECK (length("ClassCode2") <= 15),
  "ClassCode3" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_ClassCode3_len" CHECK (length("ClassCode3") <= 15),
  "ClassCode4" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_ClassCode4_len" CHECK (length("ClassCode4") <= 15),
  "Narration" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_Narration_len" CHECK (length("Narration") <= 1024),
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_Remarks_len" CHECK (length("Remarks") <= 1024),
  "OrderSNo" INTEGER,
  "OrderNo" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_OrderNo_len" CHECK (length("OrderNo") <= 15),
  "ChallanSNo" INTEGER,
  "ChallanNo" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_ChallanNo_len" CHECK (length("ChallanNo") <= 15),
  "UserCode" INTEGER,
  "BatchNo" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "ExpDate" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_ExpDate_len" CHECK (length("ExpDate") <= 10),
  "MfgDate" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_MfgDate_len" CHECK (length("MfgDate") <= 10),
  "Fld1" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_Fld1_len" CHECK (length("Fld1") <= 100),
  "Fld2" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_Fld2_len" CHECK (length("Fld2") <= 100),
  "Fld3" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_Fld3_len" CHECK (length("Fld3") <= 100),
  "Fld4" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_Fld4_len" CHECK (length("Fld4") <= 100),
  "Fld5" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_Fld5_len" CHECK (length("Fld5") <= 100),
  "AltSource" TEXT COLLATE NOCASE CONSTRAINT "StockTransaction_AltSource_len" CHECK (length("AltSource") <= 5),
  CONSTRAINT "fk_StockTransaction_1" FOREIGN KEY ("PCode") REFERENCES "Product" ("PCode"),
  CONSTRAINT "fk_StockTransaction_2" FOREIGN KEY ("GLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_StockTransaction_3" FOREIGN KEY ("GodownCode") REFERENCES "Godown" ("GodownCode"),
  CONSTRAINT "fk_StockTransaction_4" FOREIGN KEY ("CCCode") REFERENCES "CostCenter" ("CCCode"),
  CONSTRAINT "fk_StockTransaction_5" FOREIGN KEY ("MastCCCode") REFERENCES "CostCenter" ("CCCode"),
  CONSTRAINT "fk_StockTransaction_6" FOREIGN KEY ("SLCode") REFERENCES "SubLedger" ("SLCode"),
  CONSTRAINT "fk_StockTransaction_7" FOREIGN KEY ("AgentCode") REFERENCES "Agent" ("AgentCode"),
  CONSTRAINT "fk_StockTransaction_8" FOREIGN KEY ("CurrCode") REFERENCES "Currency" ("CurrCode"),
  CONSTRAINT "fk_StockTransaction_9" FOREIGN KEY ("ClassCode1") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_StockTransaction_10" FOREIGN KEY ("ClassCode2") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_StockTransaction_11" FOREIGN KEY ("ClassCode3") REFERENCES "Class" ("ClassCode"),
  CONSTRAINT "fk_StockTransaction_12" FOREIGN KEY ("ClassCode4") REFERENCES "Class" ("ClassCode")
);

CREATE TABLE "IRD" (
  "Id" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Source" TEXT COLLATE NOCASE CONSTRAINT "IRD_Source_len" CHECK (length("Source") <= 5),
  "username" TEXT COLLATE NOCASE CONSTRAINT "IRD_username_len" CHECK (length("username") <= 256),
  "password" TEXT COLLATE NOCASE CONSTRAINT "IRD_password_len" CHECK (length("password") <= 256),
  "seller_pan" TEXT COLLATE NOCASE CONSTRAINT "IRD_seller_pan_len" CHECK (length("seller_pan") <= 256),
  "buyer_pan" TEXT COLLATE NOCASE CONSTRAINT "IRD_buyer_pan_len" CHECK (length("buyer_pan") <= 256),
  "fiscal_year" TEXT COLLATE NOCASE CONSTRAINT "IRD_fiscal_year_len" CHECK (length("fiscal_year") <= 25),
  "buyer_name" TEXT COLLATE NOCASE CONSTRAINT "IRD_buyer_name_len" CHECK (length("buyer_name") <= 256),
  "invoice_number" TEXT COLLATE NOCASE CONSTRAINT "IRD_invoice_number_len" CHECK (length("invoice_number") <= 25),
  "invoice_date" TEXT COLLATE NOCASE CONSTRAINT "IRD_invoice_date_len" CHECK (length("invoice_date") <= 25),
  "ref_invoice_number" TEXT COLLATE NOCASE CONSTRAINT "IRD_ref_invoice_number_len" CHECK (length("ref_invoice_number") <= 25),
  "credit_note_number" TEXT COLLATE NOCASE CONSTRAINT "IRD_credit_note_number_len" CHECK (length("credit_note_number") <= 25),
  "credit_note_date" TEXT COLLATE NOCASE CONSTRAINT "IRD_credit_note_date_len" CHECK (length("credit_note_date") <= 25),
  "reason_for_return" TEXT COLLATE NOCASE CONSTRAINT "IRD_reason_for_return_len" CHECK (length("reason_for_return") <= 256),
  "total_sales" REAL,
  "taxable_sales_vat" REAL,
  "vat" REAL,
  "excisable_amount" REAL,
  "excise" REAL,
  "taxable_sales_hst" REAL,
  "hst" REAL,
  "amount_for_esf" REAL,
  "esf" REAL,
  "export_sales" REAL,
  "tax_exempted_sales" REAL,
  "isrealtime" INTEGER,
  "datetimeClient" TEXT,
  "PostResponse" TEXT COLLATE NOCASE,
  "UserCode" INTEGER,
  "VoucherDate" TEXT
);

CREATE TABLE "LedgerBalance" (
  "GLCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "LedgerBalance_GLCode_len" CHECK (length("GLCode") <= 15),
  "BalanceDate" TEXT NOT NULL,
  "Slot" INTEGER NOT NULL,
  "LocalDrAmt" REAL NOT NULL,
  "LocalCrAmt" REAL NOT NULL,
  CONSTRAINT "pk_LedgerBalance" PRIMARY KEY ("GLCode", "BalanceDate", "Slot")
);

CREATE TABLE "StockBalance" (
  "PCode" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "StockBalance_PCode_len" CHECK (length("PCode") <= 15),
  "BatchNo" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "StockBalance_BatchNo_len" CHECK (length("BatchNo") <= 15),
  "BalanceDate" TEXT NOT NULL,
  "Slot" INTEGER NOT NULL,
  "InQty" REAL NOT NULL,
  "OutQty" REAL NOT NULL,
  CONSTRAINT "pk_StockBalance" PRIMARY KEY ("PCode", "BatchNo", "BalanceDate", "Slot")
);

CREATE TABLE "SystemControl" (
  "DateFormat" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_DateFormat_len" CHECK (length("DateFormat") <= 1),
  "CurrFormat" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_CurrFormat_len" CHECK (length("CurrFormat") <= 15),
  "QtyFormat" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_QtyFormat_len" CHECK (length("QtyFormat") <= 15),
  "Audit" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_Audit_len" CHECK (length("Audit") <= 1),
  "PopUp" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_PopUp_len" CHECK (length("PopUp") <= 1),
  "LedgerStName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_LedgerStName_len" CHECK (length("LedgerStName") <= 1),
  "ProductStName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_ProductStName_len" CHECK (length("ProductStName") <= 1),
  "RptGridline" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_RptGridline_len" CHECK (length("RptGridline") <= 1),
  "TenderAmt" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_TenderAmt_len" CHECK (length("TenderAmt") <= 1),
  "CarryLastDate" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_CarryLastDate_len" CHECK (length("CarryLastDate") <= 1),
  "CurrCode" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_CurrCode_len" CHECK (length("CurrCode") <= 5),
  "CurrDesc" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_CurrDesc_len" CHECK (length("CurrDesc") <= 15),
  "CurrUnit" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_CurrUnit_len" CHECK (length("CurrUnit") <= 5),
  "PLCode" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_PLCode_len" CHECK (length("PLCode") <= 15),
  "CBCode" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_CBCode_len" CHECK (length("CBCode") <= 15),
  "SBCode" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_SBCode_len" CHECK (length("SBCode") <= 15),
  "SRCode" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_SRCode_len" CHECK (length("SRCode") <= 15),
  "DebtorsCode" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_DebtorsCode_len" CHECK (length("DebtorsCode") <= 15),
  "PBCode" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_PBCode_len" CHECK (length("PBCode") <= 15),
  "PRCode" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_PRCode_len" CHECK (length("PRCode") <= 15),
  "CreditorsCode" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_CreditorsCode_len" CHECK (length("CreditorsCode") <= 15),
  "OpeningPL" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_OpeningPL_len" CHECK (length("OpeningPL") <= 15),
  "ClosingPL" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_ClosingPL_len" CHECK (length("ClosingPL") <= 15),
  "ClosingBS" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_ClosingBS_len" CHECK (length("ClosingBS") <= 15),
  "STCode" INTEGER,
  "PTCode" INTEGER,
  "SBCrAmtWarn" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_SBCrAmtWarn_len" CHECK (length("SBCrAmtWarn") <= 1),
  "SBCrDarWarn" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_SBCrDarWarn_len" CHECK (length("SBCrDarWarn") <= 1),
  "PBCrAmtWarn" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_PBCrAmtWarn_len" CHECK (length("PBCrAmtWarn") <= 1),
  "PBCrDarWarn" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_PBCrDarWarn_len" CHECK (length("PBCrDarWarn") <= 1),
  "StockWarn" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "SystemControl_StockWarn_len" CHECK (length("StockWarn") <= 1),
  "Batch" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_Batch_len" CHECK (length("Batch") <= 1),
  "GridFntSize" INTEGER,
  "ProPopupType" INTEGER,
  "NegativeCashBalance" TEXT COLLATE NOCASE CONSTRAINT "SystemControl_NegativeCashBalance_len" CHECK (length("NegativeCashBalance") <= 1),
  CONSTRAINT "fk_SystemControl_1" FOREIGN KEY ("PLCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_2" FOREIGN KEY ("CBCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_3" FOREIGN KEY ("SBCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_4" FOREIGN KEY ("SRCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_5" FOREIGN KEY ("DebtorsCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_6" FOREIGN KEY ("PBCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_7" FOREIGN KEY ("PRCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_8" FOREIGN KEY ("CreditorsCode") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_9" FOREIGN KEY ("OpeningPL") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_10" FOREIGN KEY ("ClosingPL") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_11" FOREIGN KEY ("ClosingBS") REFERENCES "GeneralLedger" ("GLCode"),
  CONSTRAINT "fk_SystemControl_12" FOREIGN KEY ("STCode") REFERENCES "SalesBillingTerm" ("STCode"),
  CONSTRAINT "fk_SystemControl_13" FOREIGN KEY ("PTCode") REFERENCES "PurchaseBillingTerm" ("PTCode")
);

CREATE TABLE "EntryControl" (
  "CntType" TEXT COLLATE NOCASE CONSTRAINT "EntryControl_CntType_len" CHECK (length("CntType") <= 25),
  "Mode" TEXT COLLATE NOCASE CONSTRAINT "EntryControl_Mode_len" CHECK (length("Mode") <= 1)
);

CREATE TABLE "ActiveDateRange" (
  "StDate" TEXT NOT NULL,
  "EnDate" TEXT NOT NULL
);

CREATE TABLE "LedgerMapping" (
  "GlDesc" TEXT COLLATE NOCASE CONSTRAINT "LedgerMapping_GlDesc_len" CHECK (length("GlDesc") <= 50),
  "GLStName" TEXT COLLATE NOCASE CONSTRAINT "LedgerMapping_GLStName_len" CHECK (length("GLStName") <= 10),
  "Initial" TEXT COLLATE NOCASE CONSTRAINT "LedgerMapping_Initial_len" CHECK (length("Initial") <= 10),
  "CompanyName" TEXT COLLATE NOCASE CONSTRAINT "LedgerMapping_CompanyName_len" CHECK (length("CompanyName") <= 100),
  "GLCode" TEXT COLLATE NOCASE CONSTRAINT "LedgerMapping_GLCode_len" CHECK (length("GLCode") <= 10)
);

CREATE TABLE "DocDesign" (
  "DesignDesc" TEXT COLLATE NOCASE CONSTRAINT "DocDesign_DesignDesc_len" CHECK (length("DesignDesc") <= 100),
  "Source" TEXT COLLATE NOCASE CONSTRAINT "DocDesign_Source_len" CHECK (length("Source") <= 50)
);

CREATE TABLE "DocDesignOnline" (
  "Source" TEXT COLLATE NOCASE CONSTRAINT "DocDesignOnline_Source_len" CHECK (length("Source") <= 50)
);

CREATE TABLE "DocDesignNote" (
  "Remarks" TEXT COLLATE NOCASE CONSTRAINT "DocDesignNote_Remarks_len" CHECK (length("Remarks") <= 1024),
  "Source" TEXT COLLATE NOCASE CONSTRAINT "DocDesignNote_Source_len" CHECK (length("Source") <= 50)
);

CREATE TABLE "LastBackupDate" (
  "BackupDate" TEXT
);

CREATE TABLE "UpgradeStep" (
  "StepNo" INTEGER NOT NULL,
  "Description" TEXT COLLATE NOCASE CONSTRAINT "UpgradeStep_Description_len" CHECK (length("Description") <= 100),
  "AppliedOn" TEXT,
  CONSTRAINT "pk_UpgradeStep" PRIMARY KEY ("StepNo")
);

CREATE TABLE "RecordStamp" (
  "TableName" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "RecordStamp_TableName_len" CHECK (length("TableName") <= 50),
  "RecordKey" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "RecordStamp_RecordKey_len" CHECK (length("RecordKey") <= 100),
  "Stamp" TEXT COLLATE NOCASE NOT NULL CONSTRAINT "RecordStamp_Stamp_len" CHECK (length("Stamp") <= 20),
  CONSTRAINT "pk_RecordStamp" PRIMARY KEY ("TableName", "RecordKey")
);

CREATE TABLE "IncomeStatementLayout" (
  "TCode" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayout_TCode_len" CHECK (length("TCode") <= 100),
  "TType" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayout_TType_len" CHECK (length("TType") <= 15),
  "FontType" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayout_FontType_len" CHECK (length("FontType") <= 10),
  "FontAlign" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayout_FontAlign_len" CHECK (length("FontAlign") <= 10),
  "Col1" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayout_Col1_len" CHECK (length("Col1") <= 100),
  "Col2" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayout_Col2_len" CHECK (length("Col2") <= 100),
  "TotKey" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayout_TotKey_len" CHECK (length("TotKey") <= 25),
  "AmtType" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayout_AmtType_len" CHECK (length("AmtType") <= 5),
  "MType" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayout_MType_len" CHECK (length("MType") <= 10)
);

CREATE TABLE "IncomeStatementLayoutTotal" (
  "TotKey" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayoutTotal_TotKey_len" CHECK (length("TotKey") <= 25),
  "TotOf" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayoutTotal_TotOf_len" CHECK (length("TotOf") <= 100),
  "MType" TEXT COLLATE NOCASE CONSTRAINT "IncomeStatementLayoutTotal_MType_len" CHECK (length("MType") <= 10)
);

CREATE INDEX "IX_ACTransaction_Ledger" ON "ACTransaction" ("GLCode", "VDate", "LocalDrAmt", "LocalCrAmt");

CREATE INDEX "IX_ACTransaction_Document" ON "ACTransaction" ("VNo", "Source");

CREATE INDEX "IX_ACTransaction_Date" ON "ACTransaction" ("VDate");

CREATE INDEX "IX_ACTransaction_CashBank" ON "ACTransaction" ("CBCode", "VDate");

CREATE INDEX "IX_StockTransaction_Product" ON "StockTransaction" ("PCode", "VDate", "BatchNo", "InQty", "OutQty", "InAltQty", "OutAltQty", "GodownCode");

CREATE INDEX "IX_StockTransaction_Godown" ON "StockTransaction" ("PCode", "GodownCode", "VDate", "InQty", "OutQty", "InAltQty", "OutAltQty");

CREATE INDEX "IX_StockTransaction_Document" ON "StockTransaction" ("VNo", "Source");

CREATE INDEX "IX_StockTransaction_Ledger" ON "StockTransaction" ("PCode", "VDate", "VTime", "Source", "VNo", "Sno", "VMiti", "InQty", "OutQty", "StockValue", "GLCode");

CREATE INDEX "IX_VoucherAdjust_Ledger" ON "VoucherAdjust" ("GLCode");

CREATE INDEX "IX_VoucherAdjust_Debit" ON "VoucherAdjust" ("DrVNo", "DrSource", "DrSNo", "Amt");

CREATE INDEX "IX_VoucherAdjust_Credit" ON "VoucherAdjust" ("CrVNo", "CrSource", "CrSNo", "Amt");

CREATE INDEX "IX_IRD_Invoice" ON "IRD" ("invoice_number");

CREATE INDEX "IX_IRD_CreditNote" ON "IRD" ("credit_note_number");

CREATE INDEX "IX_PurchaseInvoiceDetails_Challan" ON "PurchaseInvoiceDetails" ("ChallanNo", "ChallanSNo");

CREATE INDEX "IX_PurchaseChallanDetails_Order" ON "PurchaseChallanDetails" ("OrderNo", "OrderSNo");

CREATE INDEX "IX_PurchaseInvoiceDetails_Order" ON "PurchaseInvoiceDetails" ("OrderNo", "OrderSNo");

CREATE INDEX "IX_SalesInvoiceDetails_Challan" ON "SalesInvoiceDetails" ("ChallanNo", "ChallanSNo");

CREATE INDEX "IX_SalesChallanDetails_Order" ON "SalesChallanDetails" ("OrderNo", "OrderSNo");

CREATE INDEX "IX_SalesInvoiceDetails_Order" ON "SalesInvoiceDetails" ("OrderNo", "OrderSNo");

CREATE INDEX "IX_OpeningDetails_Document" ON "OpeningDetails" ("VNo", "SNo");

CREATE INDEX "IX_BudgetDetails_Document" ON "BudgetDetails" ("VNo", "SNo");

CREATE INDEX "IX_JournalDetails_Document" ON "JournalDetails" ("VNo", "SNo");

CREATE INDEX "IX_CashBankDetails_Document" ON "CashBankDetails" ("VNo", "SNo");

CREATE INDEX "IX_DebitNoteDetails_Document" ON "DebitNoteDetails" ("VNo", "SNo");

CREATE INDEX "IX_CreditNoteDetails_Document" ON "CreditNoteDetails" ("VNo", "SNo");

CREATE INDEX "IX_PurchaseOrderDetails_Document" ON "PurchaseOrderDetails" ("VNo", "SNo");

CREATE INDEX "IX_PurchaseOrderOtherDetails_Document" ON "PurchaseOrderOtherDetails" ("VNo");

CREATE INDEX "IX_PurchaseOrderTerm_Document" ON "PurchaseOrderTerm" ("VNo", "SNo");

CREATE INDEX "IX_PurchaseChallanDetails_Document" ON "PurchaseChallanDetails" ("VNo", "SNo");

CREATE INDEX "IX_PurchaseChallanOtherDetails_Document" ON "PurchaseChallanOtherDetails" ("VNo");

CREATE INDEX "IX_PurchaseChallanTerm_Document" ON "PurchaseChallanTerm" ("VNo", "SNo");

CREATE INDEX "IX_PurchaseInvoiceDetails_Document" ON "PurchaseInvoiceDetails" ("VNo", "SNo");

CREATE INDEX "IX_PurchaseInvoiceOtherDetails_Document" ON "PurchaseInvoiceOtherDetails" ("VNo");

CREATE INDEX "IX_PurchaseInvoiceTerm_Document" ON "PurchaseInvoiceTerm" ("VNo", "SNo");

CREATE INDEX "IX_PurchaseReturnDetails_Document" ON "PurchaseReturnDetails" ("VNo", "SNo");

CREATE INDEX "IX_PurchaseReturnOtherDetails_Document" ON "PurchaseReturnOtherDetails" ("VNo");

CREATE INDEX "IX_PurchaseReturnTerm_Document" ON "PurchaseReturnTerm" ("VNo", "SNo");

CREATE INDEX "IX_PurchaseExpReturnDetails_Document" ON "PurchaseExpReturnDetails" ("VNo", "SNo");

CREATE INDEX "IX_PurchaseExpReturnOtherDetails_Document" ON "PurchaseExpReturnOtherDetails" ("VNo");

CREATE INDEX "IX_PurchaseExpReturnTerm_Document" ON "PurchaseExpReturnTerm" ("VNo", "SNo");

CREATE INDEX "IX_SalesOrderDetails_Document" ON "SalesOrderDetails" ("VNo", "SNo");

CREATE INDEX "IX_SalesOrderOtherDetails_Document" ON "SalesOrderOtherDetails" ("VNo");

CREATE INDEX "IX_SalesOrderTerm_Document" ON "SalesOrderTerm" ("VNo", "SNo");

CREATE INDEX "IX_SalesChallanDetails_Document" ON "SalesChallanDetails" ("VNo", "SNo");

CREATE INDEX "IX_SalesChallanOtherDetails_Document" ON "SalesChallanOtherDetails" ("VNo");

CREATE INDEX "IX_SalesChallanTerm_Document" ON "SalesChallanTerm" ("VNo", "SNo");

CREATE INDEX "IX_SalesInvoiceDetails_Document" ON "SalesInvoiceDetails" ("VNo", "SNo");

CREATE INDEX "IX_SalesInvoiceOtherDetails_Document" ON "SalesInvoiceOtherDetails" ("VNo");

CREATE INDEX "IX_SalesInvoiceTerm_Document" ON "SalesInvoiceTerm" ("VNo", "SNo");

CREATE INDEX "IX_SalesReturnDetails_Document" ON "SalesReturnDetails" ("VNo", "SNo");

CREATE INDEX "IX_SalesReturnOtherDetails_Document" ON "SalesReturnOtherDetails" ("VNo");

CREATE INDEX "IX_SalesReturnTerm_Document" ON "SalesReturnTerm" ("VNo", "SNo");

CREATE INDEX "IX_SalesExpReturnDetails_Document" ON "SalesExpReturnDetails" ("VNo", "SNo");

CREATE INDEX "IX_SalesExpReturnOtherDetails_Document" ON "SalesExpReturnOtherDetails" ("VNo");

CREATE INDEX "IX_SalesExpReturnTerm_Document" ON "SalesExpReturnTerm" ("VNo", "SNo");

CREATE INDEX "IX_StockOpeningDetails_Document" ON "StockOpeningDetails" ("VNo", "SNo");

CREATE INDEX "IX_StockAdjDetails_Document" ON "StockAdjDetails" ("VNo", "SNo");

CREATE INDEX "IX_GodownTransferDetails_Document" ON "GodownTransferDetails" ("VNo", "SNo");

CREATE INDEX "IX_BillOfDetails_Document" ON "BillOfDetails" ("VNo", "SNo");

CREATE INDEX "IX_MaterialIssueDetails_Document" ON "MaterialIssueDetails" ("VNo", "SNo");

CREATE INDEX "IX_MaterialIssueReturnDetails_Document" ON "MaterialIssueReturnDetails" ("VNo", "SNo");

CREATE INDEX "IX_FinishedGoodsRecDetails_Document" ON "FinishedGoodsRecDetails" ("VNo", "SNo");

CREATE INDEX "IX_FinishedGoodsReturnDetails_Document" ON "FinishedGoodsReturnDetails" ("VNo", "SNo");

CREATE INDEX "IX_OpeningMaster_Date" ON "OpeningMaster" ("VDate");

CREATE INDEX "IX_BudgetMaster_Date" ON "BudgetMaster" ("VDate");

CREATE INDEX "IX_JournalMaster_Date" ON "JournalMaster" ("VDate");

CREATE INDEX "IX_CashBankMaster_Date" ON "CashBankMaster" ("VDate");

CREATE INDEX "IX_DebitNoteMaster_Date" ON "DebitNoteMaster" ("VDate");

CREATE INDEX "IX_CreditNoteMaster_Date" ON "CreditNoteMaster" ("VDate");

CREATE INDEX "IX_PurchaseOrderMaster_Date" ON "PurchaseOrderMaster" ("VDate");

CREATE INDEX "IX_PurchaseChallanMaster_Date" ON "PurchaseChallanMaster" ("VDate");

CREATE INDEX "IX_PurchaseInvoiceMaster_Date" ON "PurchaseInvoiceMaster" ("VDate");

CREATE INDEX "IX_PurchaseReturnMaster_Date" ON "PurchaseReturnMaster" ("VDate");

CREATE INDEX "IX_PurchaseExpReturnMaster_Date" ON "PurchaseExpReturnMaster" ("VDate");

CREATE INDEX "IX_SalesOrderMaster_Date" ON "SalesOrderMaster" ("VDate");

CREATE INDEX "IX_SalesChallanMaster_Date" ON "SalesChallanMaster" ("VDate");

CREATE INDEX "IX_SalesInvoiceMaster_Date" ON "SalesInvoiceMaster" ("VDate");

CREATE INDEX "IX_SalesReturnMaster_Date" ON "SalesReturnMaster" ("VDate");

CREATE INDEX "IX_SalesExpReturnMaster_Date" ON "SalesExpReturnMaster" ("VDate");

CREATE INDEX "IX_StockOpeningMaster_Date" ON "StockOpeningMaster" ("VDate");

CREATE INDEX "IX_StockAdjMaster_Date" ON "StockAdjMaster" ("VDate");

CREATE INDEX "IX_GodownTransferMaster_Date" ON "GodownTransferMaster" ("VDate");

CREATE INDEX "IX_MaterialIssueMaster_Date" ON "MaterialIssueMaster" ("VDate");

CREATE INDEX "IX_MaterialIssueReturnMaster_Date" ON "MaterialIssueReturnMaster" ("VDate");

CREATE INDEX "IX_FinishedGoodsRecMaster_Date" ON "FinishedGoodsRecMaster" ("VDate");

CREATE INDEX "IX_FinishedGoodsReturnMaster_Date" ON "FinishedGoodsReturnMaster" ("VDate");

CREATE INDEX "IX_CashBankMaster_Shape" ON "CashBankMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_JournalMaster_Shape" ON "JournalMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_DebitNoteMaster_Shape" ON "DebitNoteMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_CreditNoteMaster_Shape" ON "CreditNoteMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_PurchaseOrderMaster_Shape" ON "PurchaseOrderMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_PurchaseChallanMaster_Shape" ON "PurchaseChallanMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_PurchaseInvoiceMaster_Shape" ON "PurchaseInvoiceMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_PurchaseReturnMaster_Shape" ON "PurchaseReturnMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_PurchaseExpReturnMaster_Shape" ON "PurchaseExpReturnMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_SalesOrderMaster_Shape" ON "SalesOrderMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_SalesChallanMaster_Shape" ON "SalesChallanMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_SalesInvoiceMaster_Shape" ON "SalesInvoiceMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_SalesReturnMaster_Shape" ON "SalesReturnMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_SalesExpReturnMaster_Shape" ON "SalesExpReturnMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_StockAdjMaster_Shape" ON "StockAdjMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_GodownTransferMaster_Shape" ON "GodownTransferMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_BillOfMaterial_Shape" ON "BillOfMaterial" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_MaterialIssueMaster_Shape" ON "MaterialIssueMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_MaterialIssueReturnMaster_Shape" ON "MaterialIssueReturnMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_FinishedGoodsRecMaster_Shape" ON "FinishedGoodsRecMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE INDEX "IX_FinishedGoodsReturnMaster_Shape" ON "FinishedGoodsReturnMaster" (length("VNo"), substr("VNo", length("VNo") - 1), "VNo");

CREATE VIEW "DocRecPayMaster" ("VNo", "VDate", "VMiti", "VTime", "CashBank", "ChqNo", "ChqDate", "ChqMiti", "Remarks") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, m.ChqNo, m.ChqDate, m.ChqMiti, m.Remarks FROM CashBankMaster m LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode;

CREATE VIEW "DocRecPayDetails" ("VNo", "SNo", "GLDesc", "SLDesc", "AgentDesc", "ClassCode1", "ClassCode2", "ClassCode3", "ClassCode4", "RecCurrAmt", "PayCurrAmt", "Narration") AS SELECT d.VNo, d.SNo, g.GlDesc, s.SlDesc, a.AgentDesc, d.ClassCode1, d.ClassCode2, d.ClassCode3, d.ClassCode4, d.RecCurrAmt, d.PayCurrAmt, d.Narration FROM CashBankDetails d LEFT OUTER JOIN GeneralLedger g ON g.GlCode = d.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = d.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = d.AgentCode;

CREATE VIEW "DocJournalMaster" ("VNo", "VDate", "VMiti", "VTime", "Remarks") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, m.Remarks FROM JournalMaster m;

CREATE VIEW "DocJournalDetails" ("VNo", "SNo", "GLDesc", "SLDesc", "AgentDesc", "ClassCode1", "ClassCode2", "ClassCode3", "ClassCode4", "DrCurrAmt", "CrCurrAmt", "Narration") AS SELECT d.VNo, d.SNo, g.GlDesc, s.SlDesc, a.AgentDesc, d.ClassCode1, d.ClassCode2, d.ClassCode3, d.ClassCode4, d.DrCurrAmt, d.CrCurrAmt, d.Narration FROM JournalDetails d LEFT OUTER JOIN GeneralLedger g ON g.GlCode = d.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = d.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = d.AgentCode;

CREATE VIEW "DocDebitNoteMaster" ("VNo", "VDate", "VMiti", "VTime", "GLDesc", "SLDesc", "AgentDesc", "ClassCode1", "ClassCode2", "ClassCode3", "ClassCode4", "Remarks") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.Remarks FROM DebitNoteMaster m LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "DocDebitNoteDetails" ("VNo", "SNo", "GLDesc", "SLDesc", "CurrAmt", "Narration") AS SELECT d.VNo, d.SNo, g.GlDesc, s.SlDesc, d.CurrAmt, d.Narration FROM DebitNoteDetails d LEFT OUTER JOIN GeneralLedger g ON g.GlCode = d.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = d.SlCode;

CREATE VIEW "DocCreditNoteMaster" ("VNo", "VDate", "VMiti", "VTime", "GLDesc", "SLDesc", "AgentDesc", "ClassCode1", "ClassCode2", "ClassCode3", "ClassCode4", "Remarks") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.Remarks FROM CreditNoteMaster m LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "DocCreditNoteDetails" ("VNo", "SNo", "GLDesc", "SLDesc", "CurrAmt", "Narration") AS SELECT d.VNo, d.SNo, g.GlDesc, s.SlDesc, d.CurrAmt, d.Narration FROM CreditNoteDetails d LEFT OUTER JOIN GeneralLedger g ON g.GlCode = d.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = d.SlCode;

CREATE VIEW "DocPurchaseBillMaster" ("VNo", "VDate", "VMiti", "VTime", "GLDesc", "SLDesc", "AgentDesc", "ClassCode1", "ClassCode2", "ClassCode3", "ClassCode4", "DueDay", "DueDate", "DueMiti", "PartyName", "ChqNo", "ChqDate", "ChqMiti", "VatNo", "Remarks", "Country", "City", "Address", "Phone", "Mobile", "ContactPerson", "PPNo", "PPDate", "Vat", "Transport", "Vehicle", "CNNO", "CNDate", "OrderNo", "OrderDate", "OrderMiti", "ChallanNo", "ChallanDate", "ChallanMiti") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.DueDay, m.DueDate, m.DueMiti, m.PartyName, m.ChqNo, m.ChqDate, m.ChqMiti, m.VatNo, m.Remarks, o.Country, o.City, o.Address, o.Phone, o.Mobile, o.ContactPerson, o.PPNo, o.PPDate, o.Vat, o.Transport, o.Vehicle, o.CNNO, o.CNDate, m.MOrderNo, m.MOrderDate, m.MOrderMiti, m.MChallanNo, m.MChallanDate, m.MChallanMiti FROM PurchaseInvoiceMaster m LEFT OUTER JOIN PurchaseInvoiceOtherDetails o ON o.VNo = m.VNo LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "DocPurchaseBillDetails" ("VNo", "SNo", "PDesc", "AltQty", "AltUnitCode", "Qty", "UnitCode", "CurrRate", "CurrAmt", "Narration") AS SELECT d.VNo, d.SNo, p.PDesc, d.AltQty, p.AltUnitCode, d.Qty, p.UnitCode, d.CurrRate, d.CurrAmt, d.Narration FROM PurchaseInvoiceDetails d LEFT OUTER JOIN Product p ON p.PCode = d.PCode;

CREATE VIEW "DocPurchaseBillTermDetails" ("VNo", "PTDesc", "SNo", "PTSign", "TrmType", "CurrRate", "CurrAmt") AS SELECT t.VNo, b.PTDesc, t.SNo, t.PTSign, t.TrmType, t.CurrRate, t.CurrAmt FROM PurchaseInvoiceTerm t LEFT OUTER JOIN PurchaseBillingTerm b ON b.PTCode = t.PTCode WHERE t.TrmType IS NULL;

CREATE VIEW "DocPurchaseBillInfo" ("NetAmt", "VNo") AS SELECT SUM(x.Amt), x.VNo FROM (SELECT VNo, SUM(CASE WHEN PTSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS Amt FROM PurchaseInvoiceTerm WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM PurchaseInvoiceDetails GROUP BY VNo) x GROUP BY x.VNo;

CREATE VIEW "DocPurchaseChallanMaster" ("VNo", "VDate", "VMiti", "VTime", "GLDesc", "SLDesc", "AgentDesc", "ClassCode1", "ClassCode2", "ClassCode3", "ClassCode4", "PartyName", "ChqNo", "ChqDate", "ChqMiti", "VatNo", "Remarks", "Country", "City", "Address", "Phone", "Mobile", "ContactPerson", "PPNo", "PPDate", "Vat", "Transport", "Vehicle", "CNNO", "CNDate") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.PartyName, m.ChqNo, m.ChqDate, m.ChqMiti, m.VatNo, m.Remarks, o.Country, o.City, o.Address, o.Phone, o.Mobile, o.ContactPerson, o.PPNo, o.PPDate, o.Vat, o.Transport, o.Vehicle, o.CNNO, o.CNDate FROM PurchaseChallanMaster m LEFT OUTER JOIN PurchaseChallanOtherDetails o ON o.VNo = m.VNo LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "DocPurchaseChallanDetails" ("VNo", "SNo", "PDesc", "AltQty", "AltUnitCode", "Qty", "UnitCode", "CurrRate", "CurrAmt", "Narration") AS SELECT d.VNo, d.SNo, p.PDesc, d.AltQty, p.AltUnitCode, d.Qty, p.UnitCode, d.CurrRate, d.CurrAmt, d.Narration FROM PurchaseChallanDetails d LEFT OUTER JOIN Product p ON p.PCode = d.PCode;

CREATE VIEW "DocPurchaseChallanTermDetails" ("VNo", "PTDesc", "SNo", "PTSign", "TrmType", "CurrRate", "CurrAmt") AS SELECT t.VNo, b.PTDesc, t.SNo, t.PTSign, t.TrmType, t.CurrRate, t.CurrAmt FROM PurchaseChallanTerm t LEFT OUTER JOIN PurchaseBillingTerm b ON b.PTCode = t.PTCode WHERE t.TrmType IS NULL;

CREATE VIEW "DocPurchaseChallanInfo" ("NetAmt", "VNo") AS SELECT SUM(x.Amt), x.VNo FROM (SELECT VNo, SUM(CASE WHEN PTSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS Amt FROM PurchaseChallanTerm WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM PurchaseChallanDetails GROUP BY VNo) x GROUP BY x.VNo;

CREATE VIEW "DocSalesBillMaster" ("VNo", "VDate", "VMiti", "VTime", "GLDesc", "SLDesc", "AgentDesc", "ClassCode1", "ClassCode2", "ClassCode3", "ClassCode4", "DueDay", "DueDate", "DueMiti", "PartyName", "ChqNo", "ChqDate", "ChqMiti", "VatNo", "Remarks", "Country", "City", "Address", "Phone", "Mobile", "ContactPerson", "PPNo", "PPDate", "Vat", "Transport", "Vehicle", "CNNO", "CNDate", "OrderNo", "OrderDate", "OrderMiti", "ChallanNo", "ChallanDate", "ChallanMiti", "PrintCount") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.DueDay, m.DueDate, m.DueMiti, m.PartyName, m.ChqNo, m.ChqDate, m.ChqMiti, m.VatNo, m.Remarks, o.Country, o.City, o.Address, o.Phone, o.Mobile, o.ContactPerson, o.PPNo, o.PPDate, o.Vat, o.Transport, o.Vehicle, o.CNNO, o.CNDate, m.MOrderNo, m.MOrderDate, m.MOrderMiti, m.MChallanNo, m.MChallanDate, m.MChallanMiti, COALESCE(m.PrintCount, 0) FROM SalesInvoiceMaster m LEFT OUTER JOIN SalesInvoiceOtherDetails o ON o.VNo = m.VNo LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "DocSalesBillDetails" ("VNo", "SNo", "PDesc", "PCode", "AltQty", "AltUnitCode", "Qty", "UnitCode", "CurrRate", "CurrAmt", "TermAmt", "Narration", "BatchNo", "ExpDate", "MfgDate", "Fld1", "Fld2", "Fld3", "Fld4", "Fld5") AS SELECT d.VNo, d.SNo, p.PDesc, p.PCode, d.AltQty, p.AltUnitCode, d.Qty, p.UnitCode, d.CurrRate, d.CurrAmt, Term.TermAmt, d.Narration, d.BatchNo, d.ExpDate, d.MfgDate, d.Fld1, d.Fld2, d.Fld3, d.Fld4, d.Fld5 FROM SalesInvoiceDetails d LEFT OUTER JOIN Product p ON p.PCode = d.PCode LEFT OUTER JOIN (SELECT VNo, SNo, SUM(CASE WHEN STSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS TermAmt FROM SalesInvoiceTerm GROUP BY VNo, SNo) Term ON Term.VNo = d.VNo AND Term.SNo = d.SNo;

CREATE VIEW "DocSalesBillTermDetails" ("VNo", "StCode", "STDesc", "STSign", "TrmType", "CurrAmt") AS SELECT t.VNo, b.STCode, b.STDesc, t.STSign, t.TrmType, SUM(t.CurrAmt) FROM SalesInvoiceTerm t LEFT OUTER JOIN SalesBillingTerm b ON b.STCode = t.STCode WHERE t.TrmType IS NULL GROUP BY t.VNo, b.STCode, b.STDesc, t.STSign, t.TrmType;

CREATE VIEW "DocSalesBillInfo" ("NetAmt", "VNo") AS SELECT SUM(x.Amt), x.VNo FROM (SELECT VNo, SUM(CASE WHEN STSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS Amt FROM SalesInvoiceTerm WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM SalesInvoiceDetails GROUP BY VNo) x GROUP BY x.VNo;

CREATE VIEW "DocSalesReturnMaster" ("VNo", "VDate", "VMiti", "VTime", "GLDesc", "SLDesc", "RefInvNo", "RefInvDate", "RefInvMiti", "AgentDesc", "ClassCode1", "ClassCode2", "ClassCode3", "ClassCode4", "PartyName", "ChqNo", "ChqDate", "ChqMiti", "VatNo", "Remarks", "Country", "City", "Address", "Phone", "Mobile", "ContactPerson", "PPNo", "PPDate", "Vat", "Transport", "Vehicle", "CNNO", "CNDate", "PrintCount") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, m.RefInvNo, m.RefInvDate, m.RefInvMiti, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.PartyName, m.ChqNo, m.ChqDate, m.ChqMiti, m.VatNo, m.Remarks, o.Country, o.City, o.Address, o.Phone, o.Mobile, o.ContactPerson, o.PPNo, o.PPDate, o.Vat, o.Transport, o.Vehicle, o.CNNO, o.CNDate, COALESCE(m.PrintCount, 0) FROM SalesReturnMaster m LEFT OUTER JOIN SalesReturnOtherDetails o ON o.VNo = m.VNo LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "DocSalesReturnDetails" ("VNo", "SNo", "PDesc", "AltQty", "AltUnitCode", "Qty", "UnitCode", "CurrRate", "CurrAmt", "Narration") AS SELECT d.VNo, d.SNo, p.PDesc, d.AltQty, p.AltUnitCode, d.Qty, p.UnitCode, d.CurrRate, d.CurrAmt, d.Narration FROM SalesReturnDetails d LEFT OUTER JOIN Product p ON p.PCode = d.PCode;

CREATE VIEW "DocSalesReturnTermDetails" ("VNo", "StCode", "STDesc", "STSign", "TrmType", "CurrAmt") AS SELECT t.VNo, b.STCode, b.STDesc, t.STSign, t.TrmType, SUM(t.CurrAmt) FROM SalesReturnTerm t LEFT OUTER JOIN SalesBillingTerm b ON b.STCode = t.STCode WHERE t.TrmType IS NULL GROUP BY t.VNo, b.STCode, b.STDesc, t.STSign, t.TrmType;

CREATE VIEW "DocSalesReturnInfo" ("NetAmt", "VNo") AS SELECT SUM(x.Amt), x.VNo FROM (SELECT VNo, SUM(CASE WHEN STSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS Amt FROM SalesReturnTerm WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM SalesReturnDetails GROUP BY VNo) x GROUP BY x.VNo;

CREATE VIEW "DocSalesChallanMaster" ("VNo", "VDate", "VMiti", "VTime", "GLDesc", "SLDesc", "AgentDesc", "ClassCode1", "ClassCode2", "ClassCode3", "ClassCode4", "PartyName", "ChqNo", "ChqDate", "ChqMiti", "VatNo", "Remarks", "Country", "City", "Address", "Phone", "Mobile", "ContactPerson", "PPNo", "PPDate", "Vat", "Transport", "Vehicle", "CNNO", "CNDate") AS SELECT m.VNo, m.VDate, m.VMiti, m.VTime, g.GlDesc, s.SlDesc, a.AgentDesc, m.ClassCode1, m.ClassCode2, m.ClassCode3, m.ClassCode4, m.PartyName, m.ChqNo, m.ChqDate, m.ChqMiti, m.VatNo, m.Remarks, o.Country, o.City, o.Address, o.Phone, o.Mobile, o.ContactPerson, o.PPNo, o.PPDate, o.Vat, o.Transport, o.Vehicle, o.CNNO, o.CNDate FROM SalesChallanMaster m LEFT OUTER JOIN SalesChallanOtherDetails o ON o.VNo = m.VNo LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode LEFT OUTER JOIN SubLedger s ON s.SlCode = m.SlCode LEFT OUTER JOIN Agent a ON a.AgentCode = m.AgentCode;

CREATE VIEW "DocSalesChallanDetails" ("VNo", "SNo", "PDesc", "AltQty", "AltUnitCode", "Qty", "UnitCode", "CurrRate", "CurrAmt", "Narration") AS SELECT d.VNo, d.SNo, p.PDesc, d.AltQty, p.AltUnitCode, d.Qty, p.UnitCode, d.CurrRate, d.CurrAmt, d.Narration FROM SalesChallanDetails d LEFT OUTER JOIN Product p ON p.PCode = d.PCode;

CREATE VIEW "DocSalesChallanTermDetails" ("VNo", "STDesc", "SNo", "STSign", "TrmType", "CurrRate", "CurrAmt") AS SELECT t.VNo, b.STDesc, t.SNo, t.STSign, t.TrmType, t.CurrRate, t.CurrAmt FROM SalesChallanTerm t LEFT OUTER JOIN SalesBillingTerm b ON b.STCode = t.STCode WHERE t.TrmType IS NULL;

CREATE VIEW "DocSalesChallanInfo" ("NetAmt", "VNo") AS SELECT SUM(x.Amt), x.VNo FROM (SELECT VNo, SUM(CASE WHEN STSign = '+' THEN CurrAmt ELSE -CurrAmt END) AS Amt FROM SalesChallanTerm WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM SalesChallanDetails GROUP BY VNo) x GROUP BY x.VNo;

